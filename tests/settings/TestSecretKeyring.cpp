// The settings' secrets kept in a keyring instead of the file: which secrets there are, what the file gets, and
// how the start, the saves and the switch behave when the keyring answers late, twice, or not at all. The keyring
// here answers when the test says; TestKeyringVault runs the same against GNOME Keyring.
#include "FakeSecretVault.h"
#include "settings/SecretKeyring.h"
#include "settings/SecretScrambler.h"
#include "settings/SettingsSecrets.h"
#include "settings/SettingsStore.h"
#include "support/TestFiles.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString BookWithPassword = QStringLiteral("postgresql://tervo:s%40cret@127.0.0.1:5432/books");
const QString BookWithoutPassword = QStringLiteral("postgresql://tervo@127.0.0.1:5432/books");

// A settings file as the Windows generation writes it: secrets scrambled in the file, no Keyring key.
QByteArray windowsGenerationFile()
{
    return "[Ogolne]\nZapiszKlucz=1\n[Siec]\nKlucz=" + SecretScrambler::scramble(QStringLiteral("1234")).toUtf8() +
           "\n[Sms]\nKlucz=" + SecretScrambler::scramble(QStringLiteral("5678")).toUtf8() +
           "\n[Konta]\nKlucz=" + SecretScrambler::scramble(QStringLiteral("4321")).toUtf8() +
           "\n[Gate]\nPIN7=" + SecretScrambler::scramble(QStringLiteral("0007")).toUtf8() +
           "\n[Ksiazka]\nKsPubliczna=" + BookWithPassword.toUtf8() + "\n";
}

struct Reports {
    QStringList messages;
    std::function<void(const QString&)> sink()
    {
        return [this](const QString& message) {
            messages << message;
        };
    }
};

// An installation whose settings file starts as the Windows generation left it.
class Installation {
public:
    Installation()
        : m_paths(m_root.filePath(QStringLiteral("opt/tervo")),
                  UserFolders{m_root.filePath(QStringLiteral("config")), m_root.filePath(QStringLiteral("data")),
                              m_root.filePath(QStringLiteral("state"))})
    {
        writeFile(m_paths.settingsFile(), windowsGenerationFile());
    }

    std::unique_ptr<SettingsStore> load() const
    {
        auto store = std::make_unique<SettingsStore>(m_paths);
        store->load();
        return store;
    }

    QByteArray file() const { return readFile(m_paths.settingsFile()); }

private:
    QTemporaryDir m_root;
    SettingsPaths m_paths;
};

// A keyring over the settings loaded from the installation's file, what it reported and how its switches went.
struct KeyringBench {
    KeyringBench(const Installation& installation, FakeSecretVault& vault)
        : store(installation.load())
        , keyring(*store, vault, reports.sink())
    {
    }

    std::unique_ptr<SettingsStore> store;
    Reports reports;
    SecretKeyring keyring;
    QSignalSpy switched{&keyring, &SecretKeyring::switched};
};

// Moves the installation's secrets into vault, as the configuration's switch does.
void switchOn(const Installation& installation, FakeSecretVault& vault)
{
    KeyringBench bench(installation, vault);
    bench.keyring.setEnabled(true);
    vault.answer();
}

bool fileHoldsSecrets(const QByteArray& file)
{
    return file.contains(SecretScrambler::scramble(QStringLiteral("1234")).toUtf8()) &&
           file.contains(SecretScrambler::scramble(QStringLiteral("0007")).toUtf8()) && file.contains("s%40cret");
}

bool fileHoldsNoSecret(const QByteArray& file)
{
    return file.contains("\nKlucz=\n") && file.contains("\nPIN7=\n") && !file.contains("s%40cret") &&
           file.contains(BookWithoutPassword.toUtf8());
}

} // namespace

class TestSecretKeyring final : public QObject {
    Q_OBJECT

private slots:
    void secretsAreNamedTakenOutAndPutBack()
    {
        SettingsRecord record;
        record.Siec.Klucz = QStringLiteral("1234");
        record.Sms.Klucz = QStringLiteral("5678");
        record.Konta.Klucz = QStringLiteral("4321");
        record.Gate.Pins[6] = QStringLiteral("0007");
        record.Ksiazka.KsPrywatna = QStringLiteral("/home/user/PhoneBook");
        record.Ksiazka.KsPubliczna = BookWithPassword;

        // The extension PIN is kept only where the file would keep it.
        QCOMPARE(SettingsSecrets::collect(record).keys(),
                 (QStringList{u"Gate/PIN7"_s, u"Konta/Klucz"_s, u"Ksiazka/KsPubliczna"_s, u"Sms/Klucz"_s}));
        record.Siec.ZapiszKlucz = true;
        const SettingsSecrets::Secrets secrets = SettingsSecrets::collect(record);
        QCOMPARE(secrets.value(u"Siec/Klucz"_s), QStringLiteral("1234"));
        QCOMPARE(secrets.value(u"Ksiazka/KsPubliczna"_s), QStringLiteral("s@cret"));
        QCOMPARE(SettingsSecrets::decode(SettingsSecrets::encode(secrets)), secrets);

        SettingsRecord emptied = record;
        SettingsSecrets::removeAll(emptied);
        QVERIFY(SettingsSecrets::collect(emptied).isEmpty());
        QCOMPARE(emptied.Ksiazka.KsPubliczna, BookWithoutPassword);
        QCOMPARE(emptied.Ksiazka.KsPrywatna, record.Ksiazka.KsPrywatna);

        emptied.Sms.Klucz = QStringLiteral("9999"); // typed since: kept
        QCOMPARE(SettingsSecrets::fillEmpty(secrets, emptied).size(), secrets.size() - 1);
        QCOMPARE(emptied.Sms.Klucz, QStringLiteral("9999"));
        QCOMPARE(emptied.Gate.Pins[6], QStringLiteral("0007"));
        QCOMPARE(emptied.Ksiazka.KsPubliczna, BookWithPassword);

        QVERIFY(!SettingsSecrets::decode("not json"));
        QVERIFY(!SettingsSecrets::decode("[\"1234\"]"));
        QVERIFY(!SettingsSecrets::decode("{\"Siec/Klucz\": 1234}"));
        QCOMPARE(SettingsSecrets::fillEmpty({{u"Nowe/Klucz"_s, u"1"_s}}, emptied), QStringList());
    }

    void windowsGenerationFilesKeepTheirSecretsAndTheKeyringBlanksThem()
    {
        const Installation installation;
        const auto store = installation.load();
        QVERIFY(!store->record().Ogolne.Keyring);
        QCOMPARE(store->record().WorkingPin, QStringLiteral("1234"));
        store->save();
        QVERIFY(fileHoldsSecrets(installation.file()));
        QVERIFY(installation.file().contains("Keyring=0"));
        // A book password in the file is pointed out at start.
        FakeSecretVault vault;
        Reports reports;
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"book location in the settings file holds a password"_s));
        SecretKeyring(*store, vault, reports.sink()).load();

        store->record().Ogolne.Keyring = true;
        store->save();
        QVERIFY2(fileHoldsNoSecret(installation.file()), installation.file().constData());
        QCOMPARE(store->record().Siec.Klucz, QStringLiteral("1234")); // the record keeps them
    }

    void switchingMovesTheSecretsAndBack()
    {
        const Installation installation;
        FakeSecretVault vault;
        KeyringBench bench(installation, vault);
        auto& [store, reports, keyring, switched] = bench;

        keyring.setEnabled(true);
        keyring.setEnabled(true); // while the first is on its way: ignored
        QCOMPARE(vault.pending(), 1);
        QVERIFY(fileHoldsSecrets(installation.file()));
        vault.answer();
        QCOMPARE(switched.takeFirst().at(0).toBool(), true);
        QVERIFY(fileHoldsNoSecret(installation.file()));
        QCOMPARE(SettingsSecrets::decode(*vault.stored).value().value(u"Gate/PIN7"_s), QStringLiteral("0007"));

        // A PIN changed later reaches the keyring with the next save.
        store->record().Sms.Klucz = QStringLiteral("1111");
        store->save();
        vault.answer();
        QCOMPARE(SettingsSecrets::decode(*vault.stored).value().value(u"Sms/Klucz"_s), QStringLiteral("1111"));

        keyring.setEnabled(false);
        QCOMPARE(switched.takeFirst().at(0).toBool(), false);
        QVERIFY(fileHoldsSecrets(installation.file()));
        QCOMPARE(vault.nextKind(), FakeSecretVault::Kind::Remove);
        vault.answer();
        QVERIFY(!vault.stored);
        QVERIFY(reports.messages.isEmpty());
    }

    void startWaitsForTheKeyringAndTakesALateAnswerOnce()
    {
        const Installation installation;
        FakeSecretVault vault;
        switchOn(installation, vault);

        // On time: settled only once the secrets are in the record.
        auto store = installation.load();
        QVERIFY(store->record().Ogolne.Keyring);
        QVERIFY(store->record().WorkingPin.isEmpty());
        Reports reports;
        auto keyring = std::make_unique<SecretKeyring>(*store, vault, reports.sink());
        QSignalSpy settled(keyring.get(), &SecretKeyring::settled);
        QTest::failOnWarning(QRegularExpression(u"holds a password in clear"_s)); // the book password came from here
        keyring->load();
        QVERIFY(!keyring->isSettled());
        vault.answer();
        QCOMPARE(settled.size(), 1);
        QCOMPARE(store->record().WorkingPin, QStringLiteral("1234"));
        QCOMPARE(store->record().Ksiazka.KsPubliczna, BookWithPassword);

        // Late: the start goes on without them and is told when they come; the same answer again changes nothing.
        keyring.reset();
        store = installation.load();
        keyring = std::make_unique<SecretKeyring>(*store, vault, reports.sink());
        QSignalSpy lateSettled(keyring.get(), &SecretKeyring::settled);
        QSignalSpy late(keyring.get(), &SecretKeyring::lateSecrets);
        keyring->load();
        keyring->giveUp();
        QCOMPARE(lateSettled.size(), 1);
        QCOMPARE(reports.messages.size(), 1);
        store->record().Sms.Klucz = QStringLiteral("2222"); // typed at the login window meanwhile
        const SecretVault::Reply reply = vault.answer();
        QCOMPARE(late.size(), 1);
        QCOMPARE(store->record().WorkingPin, QStringLiteral("1234"));
        QCOMPARE(store->record().Sms.Klucz, QStringLiteral("2222"));
        store->record().Siec.Klucz.clear();
        reply(vault.lastAnswer);
        QCOMPARE(late.size(), 1);
        QVERIFY(store->record().Siec.Klucz.isEmpty());
        QCOMPARE(lateSettled.size(), 1);

        // An answer after the keyring object is gone finds nothing to fill.
        keyring->load();
        keyring.reset();
        vault.answer();
    }

    void anUnreachableKeyringIsReportedAndTheFileKept()
    {
        const Installation installation;
        FakeSecretVault vault;
        KeyringBench bench(installation, vault);
        auto& [store, reports, keyring, switched] = bench;

        keyring.setEnabled(true);
        vault.answer(false);
        QCOMPARE(switched.takeFirst().at(0).toBool(), false);
        QVERIFY(!store->record().Ogolne.Keyring);
        QCOMPARE(reports.messages.size(), 1);
        QVERIFY(reports.messages.first().contains(QLatin1String("No keyring service on this bus")));
        QVERIFY(!reports.messages.first().contains(QLatin1String("1234")));

        // Switched on, then a save the keyring refuses: the secrets go back into the file.
        keyring.setEnabled(true);
        vault.answer();
        store->record().Konta.Klucz = QStringLiteral("8888");
        store->save();
        vault.answer(false);
        QCOMPARE(switched.size(), 2);
        QCOMPARE(switched.last().at(0).toBool(), false);
        QVERIFY(!store->record().Ogolne.Keyring);
        QVERIFY(installation.file().contains(SecretScrambler::scramble(QStringLiteral("8888")).toUtf8()));
        QVERIFY(fileHoldsSecrets(installation.file()));
    }

    void secretsTheKeyringDidNotGiveAreNeverOverwritten()
    {
        const Installation installation;
        FakeSecretVault vault;
        switchOn(installation, vault);
        const QByteArray kept = *vault.stored;
        KeyringBench bench(installation, vault);
        auto& [store, reports, keyring, switched] = bench;
        keyring.load();
        vault.answer(false);
        QVERIFY(keyring.isSettled());
        QCOMPARE(keyring.state(), SecretKeyring::State::Unavailable);
        QCOMPARE(reports.messages.size(), 1);

        store->save();
        QCOMPARE(vault.pending(), 0);
        keyring.setEnabled(false);
        QCOMPARE(switched.takeFirst().at(0).toBool(), true);
        QCOMPARE(reports.messages.size(), 2);
        QVERIFY(installation.file().contains("Keyring=1"));
        QCOMPARE(*vault.stored, kept);

        // Stored in a form this build cannot read: said, and nothing is taken from it.
        vault.stored = QByteArray("garbage");
        keyring.load();
        vault.answer();
        QCOMPARE(keyring.state(), SecretKeyring::State::Unavailable);
        QCOMPARE(reports.messages.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestSecretKeyring)
#include "TestSecretKeyring.moc"
