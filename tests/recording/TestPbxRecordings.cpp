#include "FakeRecordingHistory.h"
#include "recording/pbx/CFTPThread.h"
#include "recording/pbx/PbxRecordingName.h"
#include "recording/pbx/PbxRecordings.h"
#include "recording/pbx/RecordingStore.h"
#include "settings/SettingsRecord.h"
#include "support/FtpTestServer.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

const QDateTime Start{QDate(2024, 3, 5), QTime(14, 7, 9)};

// What the worker reported, from its own thread.
struct WorkerLog {
    std::mutex lock;
    QStringList completed;
    QList<QByteArray> contents;
    QList<int> progress;
    QStringList errors;
    QString threadName;

    CFTPThread::Handlers handlers(std::function<void(const CFTPFile&)> fileStart = {})
    {
        CFTPThread::Handlers h;
        h.fileCompleted = [this](const CRecord&, const CFTPFile& file) {
            const std::lock_guard guard(lock);
            completed.append(file.remoteName);
            contents.append(file.buffer);
            threadName = QThread::currentThread()->objectName();
        };
        h.fileStart = std::move(fileStart);
        h.progress = [this](int percent) {
            const std::lock_guard guard(lock);
            progress.append(percent);
        };
        h.error = [this](const DownloadJob& job, const QString& text) {
            const std::lock_guard guard(lock);
            errors.append(job.record.fileName + u": "_s + text);
        };
        return h;
    }
    QStringList completedNames()
    {
        const std::lock_guard guard(lock);
        return completed;
    }
    QStringList errorTexts()
    {
        const std::lock_guard guard(lock);
        return errors;
    }
};

DownloadJob jobOf(const QString& folder, const QStringList& names, const QString& host = u"127.0.0.1"_s)
{
    DownloadJob job;
    job.record = CRecord{host, folder, names.value(0), u"7"_s};
    for (const QString& name : names) {
        job.files.append(CFTPFile{name, {}});
    }
    return job;
}

FtpSettings settingsFor(int port, int timeoutMs = 5000)
{
    FtpSettings settings;
    settings.port = port;
    settings.connectTimeoutMs = timeoutMs;
    settings.readTimeoutMs = timeoutMs;
    return settings;
}

SettingsRecord exchangeRecording()
{
    SettingsRecord settings{};
    settings.Audio.NagrywanieWlaczone = true;
    settings.Audio.ZrodloAudio = 1;
    return settings;
}

} // namespace

// The exchange's recordings: names, the FTP worker against a real FTP server on loopback, the manager's linking of
// recordings to history entries, and the files it stores.
class TestPbxRecordings final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_server.isRunning(), qPrintable(m_server.error())); }

    void namesGiveIdentifiersAndFolders()
    {
        QCOMPARE(PbxRecordingName::identifier(u"123456789"_s), u"1234567"_s);
        QVERIFY(PbxRecordingName::identifier(u"12345678"_s).isEmpty());
        QVERIFY(PbxRecordingName::identifier(u"1234567890"_s).isEmpty());
        const auto split = PbxRecordingName::split(u"rec\\2024/123456789"_s);
        QCOMPARE(split.folder, u"rec\\2024"_s);
        QCOMPARE(split.file, u"123456789"_s);
        QCOMPARE(PbxRecordingName::split(u"rec/2024\\123456789"_s).folder, u"rec/2024"_s);
        QCOMPARE(PbxRecordingName::split(u"/123456789"_s).folder, u"/"_s);
        QVERIFY(PbxRecordingName::split(u"123456789"_s).folder.isEmpty());
        QCOMPARE(PbxRecordingName::identifierOfAnnounced(u"r/123456789"_s), u"1234567"_s);
        QCOMPARE(CERecManager::recordingAddress(u"10.0.0.9"_s, u"my call 1.wav"_s),
                 u"ftp://wkqz:wkqz@10.0.0.9/my%20call%201.wav"_s);
    }

    void storeKeepsFilesInsideTheFolder()
    {
        QTemporaryDir dir;
        for (const QString& name : {u"../evil.wav"_s, u"/etc/evil.wav"_s, u"a\\b.wav"_s, u".."_s, QString()}) {
            QVERIFY2(RecordingStore::write(dir.path(), name, "x").isEmpty(), qPrintable(name));
        }
        // A name that Qt would take for a resource path stays an ordinary file in the folder.
        QCOMPARE(RecordingStore::write(dir.path(), u":abc .wav"_s, "x"), dir.path() + u"/:abc .wav"_s);
        QVERIFY(QFile::exists(dir.path() + u"/:abc .wav"_s));
        const QString path = RecordingStore::write(dir.filePath(u"new"_s), u"a.wav"_s, "RIFF");
        QCOMPARE(path, dir.filePath(u"new/a.wav"_s));
        QCOMPARE(QDir(dir.filePath(u"new"_s)).entryList(QDir::Files), QStringList{u"a.wav"_s});
        QCOMPARE(RecordingStore::rename(path, u"../b.wav"_s), QString());
        QCOMPARE(RecordingStore::rename(path, u"b.wav"_s), dir.filePath(u"new/b.wav"_s));
    }

    void workerFetchesTheFilesOfAJobInOrder()
    {
        QVERIFY(m_server.put(u"calls/000000101"_s, "first"));
        QVERIFY(m_server.put(u"calls/000000102"_s, QByteArray(300000, '\x7f')));
        QVERIFY(m_server.put(u"calls/000000103"_s, QByteArray()));
        WorkerLog log;
        CFTPThread worker(settingsFor(m_server.port()), log.handlers());
        worker.start();
        worker.addJob(jobOf(u"calls"_s, {u"000000101"_s, u"000000102"_s, u"000000103"_s}));
        QTRY_COMPARE(log.completedNames().size(), 3);
        QTRY_VERIFY(worker.isIdle());
        QCOMPARE(log.completedNames(), (QStringList{u"000000101"_s, u"000000102"_s, u"000000103"_s}));
        QCOMPARE(log.contents.value(0), QByteArray("first"));
        QCOMPARE(log.contents.value(1).size(), 300000);
        QCOMPARE(log.progress, (QList<int>{33, 67, 100, 100}));
        QCOMPARE(log.threadName, u"FtpThread"_s);
        QVERIFY(log.errorTexts().isEmpty());

        // Two jobs queued at once complete in order; a missing file fails its job only.
        worker.addJob(jobOf(u"calls"_s, {u"missing01"_s}));
        worker.addJob(jobOf(QString(), {u"nothere99"_s}));
        worker.addJob(jobOf(u"calls"_s, {u"000000103"_s}));
        // A name from the root folder of the server.
        QVERIFY(m_server.put(u"000000104"_s, "root"));
        worker.addJob(jobOf(PbxRecordingName::split(u"/000000104"_s).folder, {u"000000104"_s}));
        QTRY_COMPARE(log.completedNames().size(), 5);
        QCOMPARE(log.contents.value(4), QByteArray("root"));
        QTRY_VERIFY(worker.isIdle());
        QCOMPARE(log.errorTexts().size(), 2);
        QVERIFY(log.errorTexts().at(0).startsWith(u"missing01"_s));
        worker.shutDown();
        QVERIFY(worker.isFinished());
    }

    void stopDuringAJobLetsTheCurrentFileFinish()
    {
        for (const QString& name : {u"000000201"_s, u"000000202"_s, u"000000203"_s}) {
            QVERIFY(m_server.put(u"stop/"_s + name, QByteArray(100000, 's')));
        }
        WorkerLog log;
        CFTPThread* self = nullptr;
        CFTPThread worker(settingsFor(m_server.port()),
                          log.handlers([&self](const CFTPFile&) { self->requestStop(); }));
        self = &worker;
        worker.start();
        worker.addJob(jobOf(u"stop"_s, {u"000000201"_s, u"000000202"_s, u"000000203"_s}));
        QTRY_VERIFY(!log.completedNames().isEmpty());
        QTRY_VERIFY(worker.isIdle());
        QCOMPARE(log.completedNames(), QStringList{u"000000201"_s});
        QCOMPARE(log.contents.value(0).size(), 100000);
        // A job queued while stopped waits until the worker resumes.
        worker.addJob(jobOf(u"stop"_s, {u"000000203"_s}));
        QTest::qWait(50);
        QCOMPARE(worker.queuedJobs(), 1);
        worker.resume();
        QTRY_COMPARE(log.completedNames().size(), 2);
    }

    void aServerThatDoesNotAnswerEndsTheJobAfterTheTimeOut()
    {
        const SilentServer silent;
        QVERIFY(silent.isListening());
        WorkerLog log;
        CFTPThread worker(settingsFor(silent.port(), 1000), log.handlers());
        worker.start();
        worker.addJob(jobOf(u"calls"_s, {u"000000301"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(log.errorTexts().size(), 1, 10000);
        QVERIFY(log.completedNames().isEmpty());

        // Nobody listening, and a host that is no host: the job fails at once.
        const quint16 closedPort = silent.port();
        WorkerLog refused;
        CFTPThread other(settingsFor(closedPort == 65535 ? 1 : closedPort + 1), refused.handlers());
        other.start();
        other.addJob(jobOf(u"calls"_s, {u"000000302"_s}, u"127.0.0.1"_s));
        other.addJob(jobOf(u"calls"_s, {u"000000303"_s}, u"bad/host@x"_s));
        QTRY_COMPARE(refused.errorTexts().size(), 2);
    }

    void shutdownDoesNotHangOnAServerThatDoesNotAnswer()
    {
        const SilentServer silent;
        WorkerLog log;
        CFTPThread worker(settingsFor(silent.port(), 30000), log.handlers());
        worker.start();
        worker.addJob(jobOf(u"calls"_s, {u"000000401"_s}));
        QTRY_VERIFY(!worker.isIdle());
        QElapsedTimer elapsed;
        elapsed.start();
        worker.shutDown(200);
        QVERIFY(worker.isFinished());
        QVERIFY2(elapsed.elapsed() < 5000, qPrintable(QString::number(elapsed.elapsed())));
        QVERIFY(log.completedNames().isEmpty());
    }

    void aRecordedCallIsStoredUnderItsNameAndLinked()
    {
        QVERIFY(m_server.put(u"rec/000123401"_s, "RIFF-call-1"));
        Fixture f(m_server.port());
        f.history.entries[5] = {Start, u"600123456"_s, {}, false};
        f.history.names[u"600123456"_s] = u"Jan Kowalski"_s;
        QSignalSpy indicator(&f.manager(), &CERecManager::recordingIndicator);

        f.manager().entryReserved(5);
        QVERIFY(f.manager().isLinkPending());
        f.manager().recordingBegun(u"rec/000123401"_s);
        QVERIFY(!f.manager().isLinkPending());
        QCOMPARE(f.history.entries[5].recordingId, u"0001234"_s);
        QCOMPARE(indicator.size(), 1);
        QCOMPARE(indicator.at(0).at(0).toBool(), true);
        f.manager().recordingEnded(u"1"_s, u"127.0.0.1"_s, u"rec/000123401"_s);
        QVERIFY(f.manager().announcedFiles().isEmpty());
        // The same end again is not announced any more: no second job.
        f.manager().recordingEnded(u"1"_s, u"127.0.0.1"_s, u"rec/000123401"_s);
        f.manager().callClosed();
        QCOMPARE(f.manager().currentEntryId(), -1);

        QTRY_COMPARE(f.manager().completedFiles().size(), 1);
        const QString expected = QDir(f.history.folder).filePath(u"0001234 Jan Kowalski_05-03-24 14-07-09.wav"_s);
        QCOMPARE(f.manager().completedFiles().at(0).localPath, expected);
        QCOMPARE(f.manager().completedFiles().at(0).entryId, 5);
        QCOMPARE(readFile(expected), QByteArray("RIFF-call-1"));
        QCOMPARE(f.manager().RecordingAddress(u"rec/000123401"_s), u"ftp://wkqz:wkqz@127.0.0.1/rec/000123401"_s);
        QTest::qWait(100);
        QCOMPARE(f.manager().completedFiles().size(), 1);
    }

    void aNameOfAnotherLengthIsFetchedWithoutIdentifier()
    {
        QVERIFY(m_server.put(u"long name 17.wav"_s, "other"));
        Fixture f(m_server.port());
        f.history.entries[8] = {Start, u"601"_s, {}, false};
        f.manager().entryReserved(8);
        f.manager().recordingBegun(u"long name 17.wav"_s);
        f.manager().recordingEnded(u"2"_s, u"127.0.0.1"_s, u"long name 17.wav"_s);
        QTRY_COMPARE(f.manager().completedFiles().size(), 1);
        QCOMPARE(f.history.recordingsSet, 0);
        QVERIFY(!f.manager().isLinkPending());
        QCOMPARE(QFileInfo(f.manager().completedFiles().at(0).localPath).fileName(), u"long name 17 .wav"_s);
        QCOMPARE(f.manager().completedFiles().at(0).entryId, -1);
    }

    void announcedBeforeTheRowIsReservedIsLinkedOnReservation()
    {
        QVERIFY(m_server.put(u"000555501"_s, "late row"));
        Fixture f(m_server.port());
        f.history.entries[9] = {QDateTime(), QString(), {}, false};
        f.manager().recordingBegun(u"000555501"_s);
        QCOMPARE(f.history.recordingsSet, 0);
        f.manager().entryReserved(9);
        QCOMPARE(f.history.entries[9].recordingId, u"0005555"_s);
        QVERIFY(!f.manager().isLinkPending());

        // Fetched while the row is only reserved, then renamed once the entry is written.
        f.manager().recordingEnded(u"1"_s, u"127.0.0.1"_s, u"000555501"_s);
        QTRY_COMPARE(f.manager().completedFiles().size(), 1);
        QCOMPARE(QFileInfo(f.manager().completedFiles().at(0).localPath).fileName(), u"0005555 .wav"_s);
        f.history.entries[9].start = Start;
        f.history.entries[9].number = u"48581234567"_s;
        f.manager().entryAdded(9, Start, u"48581234567"_s);
        const QString named = u"0005555 unknown call_05-03-24 14-07-09.wav"_s;
        QCOMPARE(QFileInfo(f.manager().completedFiles().at(0).localPath).fileName(), named);
        QCOMPARE(QDir(f.history.folder).entryList(QDir::Files), QStringList{named});
    }

    void changedRecordingIsNotFetchedAndModeOffDoesNothing()
    {
        Fixture f(m_server.port());
        QSignalSpy notices(&f.manager(), &CERecManager::notice);
        QSignalSpy indicator(&f.manager(), &CERecManager::recordingIndicator);
        f.history.entries[3] = {Start, u"601"_s, {}, false};
        f.manager().entryReserved(3);
        f.manager().recordingBegun(u"000777701"_s);
        f.manager().recordingChanged(u"000777701"_s);
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(0).toInt(), CERecManager::NoticeAborted);
        QCOMPARE(indicator.last().at(0).toBool(), false);
        f.manager().recordingEnded(u"1"_s, u"127.0.0.1"_s, u"000777701"_s);
        QCOMPARE(f.recordings->worker().queuedJobs(), 0);
        QTRY_VERIFY(f.recordings->worker().isIdle());

        f.settings.Audio.ZrodloAudio = 0;
        f.manager().callClosed();
        f.manager().entryReserved(3);
        f.manager().recordingBegun(u"000888801"_s);
        f.manager().recordingEnded(u"1"_s, u"127.0.0.1"_s, u"000888801"_s);
        QVERIFY(f.manager().announcedFiles().isEmpty());
        QVERIFY(!f.manager().isLinkPending());
        QCOMPARE(f.history.entries[3].recordingId, u"0007777"_s);
    }

    void twoRecordingsOfOneCallBothArriveInOrder()
    {
        QVERIFY(m_server.put(u"two/000900101"_s, "part one"));
        QVERIFY(m_server.put(u"two/000900201"_s, "part two"));
        Fixture f(m_server.port());
        f.history.entries[4] = {Start, u"602"_s, {}, false};
        f.manager().entryReserved(4);
        f.manager().recordingBegun(u"two/000900101"_s);
        f.manager().recordingEnded(u"1"_s, u"127.0.0.1"_s, u"two/000900101"_s);
        f.manager().recordingBegun(u"two/000900201"_s);
        f.manager().recordingEnded(u"1"_s, u"127.0.0.1"_s, u"two/000900201"_s);
        QTRY_COMPARE(f.manager().completedFiles().size(), 2);
        QCOMPARE(f.manager().completedFiles().at(0).remoteName, u"000900101"_s);
        QCOMPARE(f.manager().completedFiles().at(1).remoteName, u"000900201"_s);
        QCOMPARE(readFile(f.manager().completedFiles().at(1).localPath), QByteArray("part two"));
    }

    void aFileThatCannotBeWrittenIsAWriteError()
    {
        QVERIFY(m_server.put(u"000444401"_s, "no room"));
        Fixture f(m_server.port());
        f.history.folder = f.dir.filePath(u"blocker"_s);
        QVERIFY(writeFile(f.history.folder, "a file, not a folder"));
        QSignalSpy errors(&f.manager(), &CERecManager::error);
        f.manager().recordingBegun(u"000444401"_s);
        f.manager().recordingEnded(u"1"_s, u"127.0.0.1"_s, u"000444401"_s);
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), u"Write error"_s);
        QVERIFY(f.manager().completedFiles().isEmpty());
    }

private:
    struct Fixture {
        explicit Fixture(int port)
            : settings(exchangeRecording())
        {
            history.folder = dir.filePath(u"VoiceNotes"_s);
            recordings = std::make_unique<PbxRecordings>(settings, history, settingsFor(port));
        }
        CERecManager& manager() { return recordings->manager(); }

        QTemporaryDir dir;
        SettingsRecord settings;
        FakeRecordingHistory history;
        std::unique_ptr<PbxRecordings> recordings;
    };

    FtpTestServer m_server;
};

QTEST_GUILESS_MAIN(TestPbxRecordings)
#include "TestPbxRecordings.moc"
