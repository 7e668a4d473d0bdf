#include "FakeBookDialogs.h"
#include "books/database/DatabaseOpener.h"
#include "books/database/PhoneBookConnector.h"
#include "books/history/HistoryConnector.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Opening the books and the history with their fallbacks to the default folders.
class TestDatabaseOpener final : public QObject {
    Q_OBJECT

private:
    // A folder that can never be created, whoever runs the test: its parent is a file.
    QString unusableFolder(const QString& name) const
    {
        const QString file = m_root.filePath(QStringLiteral("file-") + name);
        QFile blocker(file);
        if (!blocker.exists() && blocker.open(QIODevice::WriteOnly)) {
            blocker.write("x");
        }
        return file + QStringLiteral("/folder");
    }

    QTemporaryDir m_root;

private slots:
    void unreachablePrivateFolderAtStartUpFallsBackQuietly()
    {
        FakeBookDialogs dialogs;
        PhoneBookConnector book(BookState::privateBook(m_root.filePath(QStringLiteral("default1"))), dialogs);
        DatabaseOpener opener(dialogs);
        QCOMPARE(opener.openBook(book, unusableFolder(QStringLiteral("p1")), true, DatabaseOpener::Report::Pending),
                 DatabaseOpener::Result::OpenedOnFallback);
        QVERIFY(book.state().connected);
        QVERIFY(book.state().defaults);
        QCOMPARE(book.location(), m_root.filePath(QStringLiteral("default1")));
        QVERIFY(dialogs.nothingShown());
        QCOMPARE(book.state().pendingErrorCaption, QStringLiteral("Norvel TelefonTervo"));
        QCOMPARE(book.state().pendingErrorText,
                 QStringLiteral("Access path to a private phone book is invalid or unavailable!\n Default settings "
                                "will be restore temporarily"));

        // The configured folder works again: the book leaves its default folder and the pending text goes.
        const ConnectOutcome again = book.connect(m_root.filePath(QStringLiteral("configured1")), true);
        QVERIFY(again.ok);
        QVERIFY(again.leftDefaults);
        QVERIFY(!book.state().hasPendingError());
    }

    void unreachablePrivateFolderFromConfigurationWarnsAtOnce()
    {
        FakeBookDialogs dialogs;
        PhoneBookConnector book(BookState::privateBook(m_root.filePath(QStringLiteral("default2"))), dialogs);
        DatabaseOpener opener(dialogs);
        QCOMPARE(opener.openBook(book, unusableFolder(QStringLiteral("p2")), false, DatabaseOpener::Report::MessageBox),
                 DatabaseOpener::Result::OpenedOnFallback);
        QCOMPARE(dialogs.warnings.size(), 1);
        QVERIFY(dialogs.warnings.first().startsWith(QStringLiteral("Access path to a private phone book")));
        QVERIFY(!book.state().hasPendingError());
    }

    void bothPrivateFoldersUnusableIsFatal()
    {
        FakeBookDialogs dialogs;
        PhoneBookConnector book(BookState::privateBook(unusableFolder(QStringLiteral("d3"))), dialogs);
        DatabaseOpener opener(dialogs);
        QCOMPARE(opener.openBook(book, unusableFolder(QStringLiteral("p3")), true, DatabaseOpener::Report::Pending),
                 DatabaseOpener::Result::Fatal);
        QVERIFY(!book.state().connected);
        QCOMPARE(dialogs.warnings,
                 QStringList{QStringLiteral("Private phone book fatal error has been occured!\nProbably no privileges "
                                            "to record and readout")});
    }

    void malformedServerLocationIsLoggedWithoutItsPassword()
    {
        FakeBookDialogs dialogs;
        PhoneBookConnector book(BookState::publicBook(), dialogs);
        DatabaseOpener opener(dialogs);
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot open the public phone book: not a postgresql")));
        QCOMPARE(opener.openBook(book, QStringLiteral("postgresql://tervo:secret@db.example/"), true,
                                 DatabaseOpener::Report::Pending),
                 DatabaseOpener::Result::OpenedOnFallback);
        QVERIFY(!book.state().connected);
        QVERIFY(book.state().hasPendingError());
        QVERIFY(!book.state().pendingErrorText.contains(QStringLiteral("secret")));
    }

    void unreachablePublicBookIsClosed()
    {
        FakeBookDialogs dialogs;
        PhoneBookConnector book(BookState::publicBook(), dialogs);
        DatabaseOpener opener(dialogs);
        QCOMPARE(opener.openBook(book, unusableFolder(QStringLiteral("p4")), true, DatabaseOpener::Report::Pending),
                 DatabaseOpener::Result::OpenedOnFallback);
        QVERIFY(!book.state().connected);
        QVERIFY(book.state().defaults);
        QVERIFY(book.state().pendingErrorText.startsWith(QStringLiteral("Access patch to public phone book")));
        QVERIFY(dialogs.nothingShown());
    }

    void unreachableHistoryWarnsAndFallsBack()
    {
        FakeBookDialogs dialogs;
        HistoryConnector history(m_root.filePath(QStringLiteral("History/ConversationLog")), dialogs);
        DatabaseOpener opener(dialogs);
        const QString folder = unusableFolder(QStringLiteral("h1"));
        QCOMPARE(opener.openHistory(history, folder, true), DatabaseOpener::Result::OpenedOnFallback);
        QVERIFY(history.isConnected());
        QCOMPARE(dialogs.warnings, QStringList{QStringLiteral("Access path (%1) for history table is invalid or "
                                                              "unavailable! Default settings will be restore "
                                                              "temporarily ")
                                                   .arg(folder)});
    }

    void unusableHistoryFoldersAreFatal()
    {
        FakeBookDialogs dialogs;
        HistoryConnector history(unusableFolder(QStringLiteral("h2")), dialogs);
        DatabaseOpener opener(dialogs);
        QCOMPARE(opener.openHistory(history, unusableFolder(QStringLiteral("h3")), true),
                 DatabaseOpener::Result::Fatal);
        QCOMPARE(dialogs.warnings.size(), 2);
        QVERIFY(dialogs.warnings.last().startsWith(QStringLiteral("Fatal error during opening the history table\n")));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseOpener)
#include "TestDatabaseOpener.moc"
