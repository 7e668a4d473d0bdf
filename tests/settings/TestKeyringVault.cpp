// The settings' secrets in a real Secret Service: GNOME Keyring on a private session bus, reached through
// QtKeychain as the client does. First without any keyring on the bus, then with one.
#include "settings/SecretKeyring.h"
#include "settings/SecretScrambler.h"
#include "settings/SettingsStore.h"
#include "settings/keyring/QtKeychainVault.h"
#include "support/PrivateSessionBus.h"
#include "support/TestFiles.h"
#include "support/TestSecretService.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QString Service = QStringLiteral("Tervo keyring test");

QByteArray settingsFile()
{
    return "[Ogolne]\nZapiszKlucz=1\n[Siec]\nKlucz=" + SecretScrambler::scramble(QStringLiteral("1234")).toUtf8() +
           "\n[Sms]\nKlucz=" + SecretScrambler::scramble(QStringLiteral("5678")).toUtf8() +
           "\n[Gate]\nPIN99=" + SecretScrambler::scramble(QStringLiteral("9999")).toUtf8() +
           "\n[Ksiazka]\nKsPubliczna=postgresql://tervo:pa55word@127.0.0.1/books\n";
}

} // namespace

class TestKeyringVault final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SettingsStore> load()
    {
        auto store = std::make_unique<SettingsStore>(m_paths);
        store->load();
        return store;
    }

    QByteArray file() const { return readFile(m_paths.settingsFile()); }

    std::unique_ptr<PrivateSessionBus> m_bus;
    QTemporaryDir m_root;
    SettingsPaths m_paths{m_root.filePath(QStringLiteral("opt/tervo")),
                          UserFolders{m_root.filePath(QStringLiteral("config")),
                                      m_root.filePath(QStringLiteral("data")),
                                      m_root.filePath(QStringLiteral("state"))}};
    QStringList m_reports;

private slots:
    void initTestCase()
    {
        m_bus = std::make_unique<PrivateSessionBus>();
        if (!m_bus->isRunning()) {
            QSKIP("dbus-daemon is not installed");
        }
        // QtKeychain (through libsecret) joins the session bus named here on its first use.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
        QVERIFY(writeFile(m_paths.settingsFile(), settingsFile()));
    }

    void withoutAKeyringTheSecretsStayInTheFile()
    {
        const auto store = load();
        QtKeychainVault vault(Service, m_paths.settingsFile());
        SecretKeyring keyring(*store, vault, [this](const QString& message) { m_reports << message; });
        QSignalSpy switched(&keyring, &SecretKeyring::switched);
        keyring.setEnabled(true);
        QVERIFY(switched.wait(PrivateSessionBus::PatienceMs));
        QCOMPARE(switched.first().at(0).toBool(), false);
        QCOMPARE(m_reports.size(), 1);
        QVERIFY(!m_reports.first().contains(QLatin1String("1234")));
        QCOMPARE(file(), settingsFile());
        m_reports.clear();
    }

    void switchingOnMovesTheSecretsIntoTheKeyringAndOffBack()
    {
        TestSecretService secrets(*m_bus);
        if (!secrets.isRunning()) {
            QSKIP(qPrintable(secrets.problem()));
        }
        QtKeychainVault vault(Service, m_paths.settingsFile());
        {
            const auto store = load();
            SecretKeyring keyring(*store, vault, [this](const QString& message) { m_reports << message; });
            QSignalSpy switched(&keyring, &SecretKeyring::switched);
            keyring.setEnabled(true);
            QVERIFY(switched.wait(PrivateSessionBus::PatienceMs));
            QCOMPARE(switched.first().at(0).toBool(), true);
        }
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
        QVERIFY(file().contains("Keyring=1"));
        QVERIFY(file().contains("\nKlucz=\n"));
        QVERIFY(!file().contains(SecretScrambler::scramble(QStringLiteral("1234")).toUtf8()));
        QVERIFY(!file().contains(SecretScrambler::scramble(QStringLiteral("9999")).toUtf8()));
        QVERIFY(!file().contains("pa55word"));
        QVERIFY(file().contains("KsPubliczna=postgresql://tervo@127.0.0.1/books"));

        // The next start reads them back from the keyring, then switching off writes them into the file again
        // and clears the keyring's entry.
        const auto store = load();
        QVERIFY(store->record().WorkingPin.isEmpty());
        SecretKeyring keyring(*store, vault, [this](const QString& message) { m_reports << message; });
        QSignalSpy settled(&keyring, &SecretKeyring::settled);
        keyring.load();
        QVERIFY(settled.wait(PrivateSessionBus::PatienceMs));
        QCOMPARE(store->record().WorkingPin, QStringLiteral("1234"));
        QCOMPARE(store->record().Sms.Klucz, QStringLiteral("5678"));
        QCOMPARE(store->record().Gate.Pins[98], QStringLiteral("9999"));
        QCOMPARE(store->record().Ksiazka.KsPubliczna, QStringLiteral("postgresql://tervo:pa55word@127.0.0.1/books"));

        QSignalSpy switched(&keyring, &SecretKeyring::switched);
        keyring.setEnabled(false);
        QCOMPARE(switched.first().at(0).toBool(), false);
        QVERIFY(file().contains("Keyring=0"));
        QVERIFY(file().contains(SecretScrambler::scramble(QStringLiteral("1234")).toUtf8()));
        QVERIFY(file().contains(SecretScrambler::scramble(QStringLiteral("9999")).toUtf8()));
        QVERIFY(file().contains("pa55word"));

        std::optional<SecretVault::Outcome> outcome;
        vault.read([&outcome](const SecretVault::Answer& answer) { outcome = answer.outcome; });
        QVERIFY(QTest::qWaitFor([&outcome] { return outcome.has_value(); }, PrivateSessionBus::PatienceMs));
        QVERIFY(*outcome == SecretVault::Outcome::NotFound);
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestKeyringVault)
#include "TestKeyringVault.moc"
