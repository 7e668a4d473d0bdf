#include "HistoryFormHarness.h"
#include "books/history/HistoryMarks.h"
#include "support/RenderFolder.h"

#include <QAction>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// The ids of the rows every test starts from, in the order they were written.
struct Rows {
    int missedJan;   // today 8:00, incoming missed from Jan Kowalski, not seen
    int extension;   // yesterday, answered call of extension 22, recorded
    int prefixedJan; // 5 days ago, unanswered outgoing call to 9/601222333 (an outgoing prefix)
    int anna;        // 10 days ago, answered outgoing call to Anna Nowak
    int smsToAnna;   // 20 days ago, SMS sent to Anna Nowak
    int smsReceived; // 40 days ago, SMS received from 700800900, archived
    int unknown;     // today 7:00, answered call of an unknown party
};

Rows seed(HistoryFormHarness& test)
{
    Rows rows{};
    rows.missedJan = test.add(1, u"601222333"_s, test.daysAgo(0, QTime(8, 0)), 0, {}, u"300"_s);
    rows.extension = test.add(2, u"22"_s, test.daysAgo(1, QTime(12, 30)), 95);
    rows.prefixedJan = test.add(0, u"9/601222333"_s, test.daysAgo(5, QTime(16, 0)), 20);
    rows.anna = test.add(3, u"48581234567"_s, test.daysAgo(10, QTime(10, 0)), 300);
    rows.smsToAnna = test.add(4, u"48581234567"_s, test.daysAgo(20, QTime(11, 0)), 0, u"See you at ten"_s);
    rows.smsReceived = test.add(8, u"700800900"_s, test.daysAgo(40, QTime(9, 0)), 0, u"Call me back"_s);
    rows.unknown = test.add(2, u"_"_s, test.daysAgo(0, QTime(7, 0)), 40);
    HistoryMarks marks(*test.core.historyDatabase());
    marks.toggleHasRecording(rows.extension);
    marks.setArchived({rows.smsReceived}, true);
    return rows;
}

std::set<int> asSet(const QList<int>& ids)
{
    return {ids.cbegin(), ids.cend()};
}

void selectRows(THistoryForm& form, const QList<int>& rows)
{
    // The commands' short-cuts belong to the window, which has to be the active one.
    if (!form.isActiveWindow()) {
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    form.grid().clearSelection();
    for (const int row : rows) {
        form.grid().selectionModel()->select(form.grid().model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    form.grid().selectionModel()->setCurrentIndex(
        form.grid().model()->index(rows.first(), HistoryTableModel::DateColumn), QItemSelectionModel::NoUpdate);
}

// Seeds the rows and shows the window over them.
THistoryForm& showSeeded(HistoryFormHarness& test, Rows& rows)
{
    rows = seed(test);
    THistoryForm& form = test.open();
    form.showHistory();
    return form;
}

// Marks the rows of these entries, the first one current.
void selectEntries(HistoryFormHarness& test, const QList<int>& ids)
{
    QList<int> rows;
    for (const int id : ids) {
        rows.append(static_cast<int>(test.shownIds().indexOf(id)));
    }
    selectRows(*test.form, rows);
}

bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

QString entryRecordingPath(HistoryFormHarness& test, int id)
{
    const HistoryEntry entry = *test.core.historyReader()->entry(id);
    return HistoryRecordingFiles(test.settings.Audio.Katalog,
                                 [&test](const QString& number) { return test.core.nameForNumber(number); })
        .path(entry);
}

} // namespace

// The call history window on a real history file: what its filters and searches show, its commands, and the rows
// that follow the history while it is open.
class TestHistoryForm final : public QObject {
    Q_OBJECT

private slots:
    void filtersAndSearchesSelectTheirRows_data()
    {
        QTest::addColumn<QList<int>>("filters"); // date, calls, numbers, type
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("shown"); // fields of Rows
        const QList<int> all{0, 0, 0, 0};
        QTest::newRow("everything") << all << QString() << QString()
                                    << QStringList{u"missedJan"_s, u"unknown"_s,   u"extension"_s,  u"prefixedJan"_s,
                                                   u"anna"_s,      u"smsToAnna"_s, u"smsReceived"_s};
        QTest::newRow("today") << QList<int>{1, 0, 0, 0} << QString() << QString()
                               << QStringList{u"missedJan"_s, u"unknown"_s};
        QTest::newRow("from yesterday") << QList<int>{2, 0, 0, 0} << QString() << QString()
                                        << QStringList{u"missedJan"_s, u"unknown"_s, u"extension"_s};
        QTest::newRow("last week") << QList<int>{3, 0, 0, 0} << QString() << QString()
                                   << QStringList{u"missedJan"_s, u"unknown"_s, u"extension"_s, u"prefixedJan"_s};
        QTest::newRow("from last month") << QList<int>{5, 0, 0, 0} << QString() << QString()
                                         << QStringList{u"missedJan"_s,   u"unknown"_s, u"extension"_s,
                                                        u"prefixedJan"_s, u"anna"_s,    u"smsToAnna"_s};
        QTest::newRow("with recording") << QList<int>{0, 2, 0, 0} << QString() << QString()
                                        << QStringList{u"extension"_s};
        QTest::newRow("archive only") << QList<int>{0, 3, 0, 0} << QString() << QString()
                                      << QStringList{u"smsReceived"_s};
        QTest::newRow("only sms") << QList<int>{0, 4, 0, 0} << QString() << QString()
                                  << QStringList{u"smsToAnna"_s, u"smsReceived"_s};
        QTest::newRow("extensions") << QList<int>{0, 0, 1, 0} << QString() << QString() << QStringList{u"extension"_s};
        QTest::newRow("external") << QList<int>{0, 0, 2, 0} << QString() << QString()
                                  << QStringList{u"missedJan"_s, u"prefixedJan"_s, u"anna"_s, u"smsToAnna"_s,
                                                 u"smsReceived"_s};
        QTest::newRow("incoming missed") << QList<int>{0, 0, 0, 1} << QString() << QString()
                                         << QStringList{u"missedJan"_s};
        QTest::newRow("outgoing missed") << QList<int>{0, 0, 0, 2} << QString() << QString()
                                         << QStringList{u"prefixedJan"_s};
        QTest::newRow("taken back") << QList<int>{0, 0, 0, 9} << QString() << QString()
                                    << QStringList{u"smsReceived"_s};
        QTest::newRow("number, also after a prefix")
            << all << u"601222"_s << QString() << QStringList{u"missedJan"_s, u"prefixedJan"_s};
        QTest::newRow("number and today")
            << QList<int>{1, 0, 0, 0} << u"601"_s << QString() << QStringList{u"missedJan"_s};
        QTest::newRow("number with +") << all << u"+48"_s << QString() << QStringList{};
        QTest::newRow("name through the books, prefixed number too")
            << all << QString() << u"kowal"_s << QStringList{u"missedJan"_s, u"prefixedJan"_s};
        QTest::newRow("name and sent") << QList<int>{0, 0, 0, 5} << QString() << u"Nowak"_s
                                       << QStringList{u"smsToAnna"_s};
        QTest::newRow("name and number") << all << u"4858"_s << u"anna"_s << QStringList{u"anna"_s, u"smsToAnna"_s};
        QTest::newRow("name nobody has") << all << QString() << u"Zzz"_s << QStringList{};
    }

    void filtersAndSearchesSelectTheirRows()
    {
        QFETCH(QList<int>, filters);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QStringList, shown);
        HistoryFormHarness test;
        QVERIFY(test.ready);
        const Rows rows = seed(test);
        const QHash<QString, int> idOf{{u"missedJan"_s, rows.missedJan},     {u"extension"_s, rows.extension},
                                       {u"prefixedJan"_s, rows.prefixedJan}, {u"anna"_s, rows.anna},
                                       {u"smsToAnna"_s, rows.smsToAnna},     {u"smsReceived"_s, rows.smsReceived},
                                       {u"unknown"_s, rows.unknown}};
        THistoryForm& form = test.open();
        const HistoryBrowser::Filter lists[] = {HistoryBrowser::Filter::Date, HistoryBrowser::Filter::Conversation,
                                                HistoryBrowser::Filter::Number, HistoryBrowser::Filter::Kind};
        for (int i = 0; i < 4; ++i) {
            QComboBox& box = form.filterBox(lists[i]);
            box.setCurrentIndex(filters[i]);
            emit box.activated(filters[i]);
        }
        QTest::keyClicks(&form.numberSearch(), number);
        QTest::keyClicks(&form.nameSearch(), name);
        QList<int> expected;
        for (const QString& row : shown) {
            expected.append(idOf.value(row));
        }
        QCOMPARE(asSet(test.shownIds()), asSet(expected));
        QCOMPARE(test.settings.Historia.FiltrWgDaty, filters[0]);
        QCOMPARE(test.settings.Historia.FiltrWgRozm, filters[1]);
        QCOMPARE(test.settings.Historia.FiltrWgNr, filters[2]);
        QCOMPARE(test.settings.Historia.FiltrWgTypu, filters[3]);
        QVERIFY(form.searchMessage().isHidden());

        // Show all calls brings every row back and forgets the lists and searches.
        form.action(u"HistoryShowAll"_s)->trigger();
        QCOMPARE(test.shownIds().size(), 7);
        QCOMPARE(test.settings.Historia.FiltrWgTypu, 0);
        QVERIFY(form.numberSearch().text().isEmpty() && form.nameSearch().text().isEmpty());
    }

    void rowsAreNewestFirstWithTheirTexts()
    {
        HistoryFormHarness test;
        QVERIFY(test.ready);
        const Rows rows = seed(test);
        test.add(2, u"601222333"_s, QDateTime(QDate(2025, 12, 31), QTime(23, 5)), 3725);
        THistoryForm& form = test.open();
        QCOMPARE(test.shownIds().mid(0, 3), (QList<int>{rows.missedJan, rows.unknown, rows.extension}));
        const QAbstractItemModel& grid = *form.grid().model();
        const auto text = [&grid](int row, int column) {
            return grid.index(row, column).data().toString();
        };
        QCOMPARE(text(0, HistoryTableModel::DateColumn), u"03.02 08:00"_s);
        QCOMPARE(text(0, HistoryTableModel::NameColumn), u"Jan Kowalski"_s);
        QCOMPARE(text(1, HistoryTableModel::NumberColumn), u"Unknown"_s);
        QCOMPARE(text(2, HistoryTableModel::TimeColumn), u"00:01:35"_s);
        QCOMPARE(text(0, HistoryTableModel::ChosenNumberColumn), u"300"_s);
        QCOMPARE(text(3, HistoryTableModel::NameColumn), u"Jan Kowalski"_s); // named after its prefix
        QCOMPARE(text(7, HistoryTableModel::DateColumn), u"25.12.31 23:05"_s);
        QCOMPARE(text(7, HistoryTableModel::TimeColumn), u"01:02:05"_s);
        QVERIFY(grid.index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!grid.index(1, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!grid.index(2, HistoryTableModel::RecordingColumn).data(Qt::DecorationRole).isNull());
        QVERIFY(grid.index(0, HistoryTableModel::RecordingColumn).data(Qt::DecorationRole).isNull());
        for (int row = 0; row < grid.rowCount(); ++row) {
            QVERIFY(!grid.index(row, HistoryTableModel::KindColumn).data(Qt::DecorationRole).isNull());
        }

        form.action(u"HistoryDateFormat1"_s)->trigger();
        QCOMPARE(test.settings.Ogolne.HistData, 1);
        QVERIFY(text(0, HistoryTableModel::DateColumn).startsWith(u"08:00 "_s));
        QVERIFY(text(7, HistoryTableModel::DateColumn).endsWith(u"2025"_s));
        QVERIFY(!text(0, HistoryTableModel::DateColumn).endsWith(u"2026"_s));

        test.settings.Historia.ColNrOn = false;
        THistoryForm& again = test.open();
        QVERIFY(again.grid().isColumnHidden(HistoryTableModel::NumberColumn));
    }

    void commandsActOnTheCurrentEntry()
    {
        HistoryFormHarness test;
        QVERIFY(test.ready);
        Rows rows{};
        THistoryForm& form = showSeeded(test, rows);
        const auto select = [&](int id) {
            selectEntries(test, {id});
        };

        select(rows.missedJan);
        QTest::keyClick(&form.grid(), Qt::Key_Return);
        QTest::keyClick(&form.grid(), Qt::Key_3, Qt::AltModifier);
        form.action(u"HistoryEditBook"_s)->trigger();
        form.action(u"HistoryNotes"_s)->trigger();
        QVERIFY(!form.action(u"HistoryViewSms"_s)->isEnabled());
        select(rows.smsToAnna);
        QVERIFY(!form.action(u"HistoryCall"_s)->isEnabled() && form.action(u"HistoryAnswer"_s)->isEnabled());
        QTest::keyClick(&form.grid(), Qt::Key_Return);
        QTest::keyClick(&form.grid(), Qt::Key_V, Qt::ControlModifier);
        select(rows.unknown);
        QVERIFY(!form.action(u"HistoryCall"_s)->isEnabled());
        QTest::keyClick(&form.grid(), Qt::Key_Return);
        QCOMPARE(test.log,
                 (QStringList{u"call 601222333"_s, u"add 601222333 3"_s, u"edit 601222333"_s, u"notes 601222333"_s,
                              u"sms 48581234567"_s, u"view 48581234567 See you at ten"_s}));

        QTest::keyClick(&form.grid(), Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }

    void showingTheHistoryMarksItsEntriesSeen()
    {
        HistoryFormHarness test;
        QVERIFY(test.ready);
        const Rows rows = seed(test);
        QCOMPARE(test.core.historyReader()->countUnseenCalls(), 1);
        THistoryForm& form = test.open();
        QSignalSpy seen(test.browser.get(), &HistoryBrowser::seenMarked);
        form.showHistory();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(test.core.historyReader()->countUnseenCalls(), 0);
        // Still bold on this look, with the missed marker from now on.
        QVERIFY(form.grid().model()->index(0, 0).data(HistoryTableModel::BoldRole).toBool());
        const HistoryEntry seenEntry = *test.core.historyReader()->entry(rows.missedJan);
        QVERIFY(!seenEntry.bold);
        QCOMPARE(seenEntry.missed, 1);
        QVERIFY(!test.core.historyReader()->entry(rows.smsReceived)->bold);
        form.hide();
        form.showHistory();
        QVERIFY(!form.grid().model()->index(0, 0).data(HistoryTableModel::BoldRole).toBool());
        QVERIFY(form.grid()
                    .model()
                    ->index(0, HistoryTableModel::MissedColumn)
                    .data(HistoryTableModel::MissedRole)
                    .toBool());
    }

    void deletingMarkedRowsAsksOnceAndTakesOnlyThem()
    {
        HistoryFormHarness test;
        QVERIFY(test.ready);
        Rows rows{};
        THistoryForm& form = showSeeded(test, rows);
        const QString recording = entryRecordingPath(test, rows.extension);
        QVERIFY(touch(recording));

        selectRows(form, {0});
        test.answer = false;
        QTest::keyClick(&form.grid(), Qt::Key_Delete);
        QCOMPARE(test.questions, QStringList{u"Confirm to delete this item"_s});
        QCOMPARE(test.shownIds().size(), 7);

        test.answer = true;
        selectEntries(test, {rows.missedJan, rows.extension, rows.smsReceived});
        QTest::keyClick(&form.grid(), Qt::Key_Delete);
        QCOMPARE(test.questions.last(), u"Confirm to delete these items"_s);
        // The archived entry is irremovable; the other two go, the recording with its entry.
        QCOMPARE(asSet(test.shownIds()),
                 asSet({rows.unknown, rows.prefixedJan, rows.anna, rows.smsToAnna, rows.smsReceived}));
        QVERIFY(!QFile::exists(recording));
    }

    void archivedRowsSurviveDeleteAllAndCanBeUnarchived()
    {
        HistoryFormHarness test;
        QVERIFY(test.ready);
        Rows rows{};
        THistoryForm& form = showSeeded(test, rows);
        selectEntries(test, {rows.anna, rows.extension});
        QTest::keyClick(&form.grid(), Qt::Key_A, Qt::AltModifier);
        QVERIFY(test.core.historyReader()->entry(rows.anna)->archived);
        QVERIFY(test.core.historyReader()->entry(rows.extension)->archived);
        const QString recording = entryRecordingPath(test, rows.extension);
        QVERIFY(touch(recording));

        test.answer = false;
        QTest::keyClick(&form.grid(), Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(test.questions, QStringList{u"Remove history content?."_s});
        QCOMPARE(test.shownIds().size(), 7);
        test.answer = true;
        QTest::keyClick(&form.grid(), Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(asSet(test.shownIds()), asSet({rows.anna, rows.extension, rows.smsReceived}));
        QVERIFY(QFile::exists(recording));
        // The archived SMS keeps its text; the texts nobody needs are gone.
        const HistoryEntry sms = *test.core.historyReader()->entry(rows.smsReceived);
        QCOMPARE(test.core.historySideTables()->text(HistorySideTables::Table::SmsTexts, sms.smsTextId),
                 u"Call me back"_s);
        QCOMPARE(scalar(test.core.historyDatabase()->database(), u"SELECT COUNT(*) FROM Sms"_s).toInt(), 2);

        selectEntries(test, {rows.anna});
        test.answer = false;
        QTest::keyClick(&form.grid(), Qt::Key_B, Qt::AltModifier);
        QVERIFY(test.core.historyReader()->entry(rows.anna)->archived);
        test.answer = true;
        QTest::keyClick(&form.grid(), Qt::Key_B, Qt::AltModifier);
        QCOMPARE(test.questions.last(), u"Selected record will be removed from archive"_s);
        QVERIFY(!test.core.historyReader()->entry(rows.anna)->archived);
    }

    void playingARecordingHandsItToTheDesktopOrSaysWhy()
    {
        HistoryFormHarness test;
        QVERIFY(test.ready);
        const Rows rows = seed(test);
        const int exchange = test.add(3, u"601222333"_s, test.daysAgo(2, QTime(9, 0)), 60);
        QVERIFY(test.core.historyRegister()->setRecording(exchange, u"ABC1234"_s));
        THistoryForm& form = test.open();
        form.showHistory();
        const auto play = [&](int id) {
            selectEntries(test, {id});
            QTest::keyClick(&form.grid(), Qt::Key_Z, Qt::AltModifier);
        };

        play(rows.extension);
        QCOMPARE(test.messages, QStringList{u"file with a call has not been found"_s});
        const QString recording = entryRecordingPath(test, rows.extension);
        QVERIFY(recording.endsWith(u".ogg"_s));
        QVERIFY(touch(recording));
        play(rows.extension);
        QCOMPARE(test.opened, QList<QUrl>{QUrl::fromLocalFile(recording)});
        test.desktopOpens = false;
        play(rows.extension);
        QCOMPARE(test.messages.last(), u"no application for playing files in Ogg Vorbis format."_s);

        // The exchange's recording: its stored file, else its address on the exchange.
        test.desktopOpens = true;
        play(exchange);
        QCOMPARE(test.messages.last(), u"file with a call has not been found"_s);
        const QUrl address(u"ftp://wkqz:wkqz@127.0.0.1/ABC123401.wav"_s);
        test.exchangeAddresses.insert(u"ABC1234"_s, address);
        play(exchange);
        QCOMPARE(test.opened.last(), address);
        const QString stored = entryRecordingPath(test, exchange);
        QCOMPARE(QFileInfo(stored).fileName(), u"ABC1234 Jan Kowalski_28-02-26 09-00-00.wav"_s);
        QVERIFY(touch(stored));
        play(exchange);
        QCOMPARE(test.opened.last(), QUrl::fromLocalFile(stored));

        QVERIFY(QDir(test.settings.Audio.Katalog).removeRecursively());
        play(rows.extension);
        QCOMPARE(test.messages.last(),
                 u"audio notes folder does not exist. Please set location for audio notes in setup window."_s);
        QCOMPARE(test.messages.size(), 4);
    }

    void newRowsAppearWhileTheWindowIsOpen()
    {
        HistoryFormHarness test;
        QVERIFY(test.ready);
        Rows rows{};
        THistoryForm& form = showSeeded(test, rows);
        const int call = test.add(1, u"48581234567"_s, test.clock.now(), 0);
        QCOMPARE(test.shownIds().first(), call);
        QCOMPARE(form.grid().model()->index(0, HistoryTableModel::NameColumn).data().toString(), u"Anna Nowak"_s);
        QVERIFY(form.grid().model()->index(0, 0).data(HistoryTableModel::BoldRole).toBool());
        // A row the filter does not pass stays out; a reserved row stays hidden until the call fills it.
        QComboBox& kinds = form.filterBox(HistoryBrowser::Filter::Kind);
        kinds.setCurrentIndex(HistoryFilters::IncomingMissed);
        emit kinds.activated(HistoryFilters::IncomingMissed);
        QCOMPARE(test.shownIds(), (QList<int>{call, rows.missedJan}));
        const int reserved = test.core.historyRegister()->reserveEntry();
        QVERIFY(reserved > 0);
        test.add(2, u"22"_s, test.clock.now(), 5);
        QCOMPARE(test.shownIds().size(), 2);
        const int missed = test.add(1, u"22"_s, test.clock.now().addSecs(60), 0);
        QCOMPARE(test.shownIds(), (QList<int>{missed, call, rows.missedJan}));

        // A sent message's state changes under the open window: its row shows the new kind.
        kinds.setCurrentIndex(0);
        emit kinds.activated(0);
        HistoryEntry sms = callEntry(4, u"22"_s, test.clock.now().addSecs(120), 0);
        sms.orderNumber = 77;
        const int sent = test.core.historyRegister()->addEntry(sms);
        QCOMPARE(test.shownIds().first(), sent);
        QVERIFY(test.core.setSmsState(77, 6));
        QCOMPARE(test.shownIds().first(), sent);
        QCOMPARE(form.grid().model()->index(0, 0).data(HistoryTableModel::KindRole).toInt(), 6);
    }

    void longHistoryIsReadAPageAtATime()
    {
        HistoryFormHarness test;
        QVERIFY(test.ready);
        const QDateTime newest = test.daysAgo(0, QTime(8, 0));
        QVERIFY(writeHistoryRows(test.core.historyDatabase()->database(), 250, [&](int i) {
            return callEntry(2, QString::number(600000 + i), newest.addSecs(-60LL * i), 0);
        }));
        THistoryForm& form = test.open();
        HistoryTableModel& model = test.browser->model();
        QCOMPARE(model.rowCount(), HistoryTableModel::PageSize);
        QVERIFY(model.canFetchMore({}));
        form.grid().scrollToBottom();
        while (model.canFetchMore({})) {
            model.fetchMore({});
        }
        QCOMPARE(model.rowCount(), 250);
        QCOMPARE(asSet(test.shownIds()).size(), std::size_t{250});
        QCOMPARE(model.rowAt(249)->entry.number, u"600249"_s);
    }

    // The window with every kind of row and both panels, saved for the documentation.
    void theWindowAsAUserSeesIt()
    {
        HistoryFormHarness test;
        QVERIFY(test.ready);
        seed(test);
        // Seen before: the missed marker; missed since: bold.
        QVERIFY(HistoryMarks(*test.core.historyDatabase()).markAllSeen());
        test.add(1, u"48581234567"_s, test.daysAgo(0, QTime(9, 10)), 0);
        test.settings.Historia.PanelFiltr = true;
        test.settings.Historia.PanelLegendy = true;
        test.settings.Historia.Wys = 330;
        THistoryForm& form = test.open();
        form.resize(1020, 330);
        form.showHistory();
        form.grid().selectRow(3);
        QVERIFY(form.grab().save(renderFolder() + u"/history-window.png"_s));
    }

    void theWindowKeepsItsPlaceAndPanels()
    {
        HistoryFormHarness test;
        QVERIFY(test.ready);
        test.settings.Historia.X = 40;
        test.settings.Historia.Y = 50;
        test.settings.Historia.Wys = 333;
        test.settings.Historia.PanelFiltr = true;
        test.settings.Historia.PanelLegendy = false;
        THistoryForm& form = test.open();
        form.showHistory();
        QCOMPARE(form.height(), 333);
        QVERIFY(!form.filterPanel().isHidden());
        QVERIFY(form.legendPanel().isHidden());
        form.findChild<QToolButton*>(u"LegendButton"_s)->click();
        QVERIFY(test.settings.Historia.PanelLegendy);
        form.resize(form.width(), 400);
        QCOMPARE(test.settings.Historia.Wys, 400);
        form.move(70, 80);
        QCOMPARE(test.settings.Historia.X, 70);

        QTest::keyClicks(&form.numberSearch(), u"60a"_s);
        QVERIFY(!form.searchMessage().isHidden());
        QCOMPARE(form.searchMessage().text(),
                 u"Entered number is invalid. Phone number can contain only digits and + characters."_s);
    }
};

QTEST_MAIN(TestHistoryForm)
#include "TestHistoryForm.moc"
