#pragma once

#include "recording/pbx/FtpJob.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <mutex>

class RecordingHistoryPort;
struct SettingsRecord;

// The recordings the exchange makes of the user's calls. The PBX link tells it when a recording begins, changes
// and ends; the history tells it which entry belongs to the call in progress. It links each recording's identifier
// to that entry, queues a download job for every recording that ended, and stores each fetched file in the
// recordings folder under the call's name. Everything here runs on the user-interface thread; the jobs go to the
// worker through queueJob. All hooks do nothing unless recordings come from the exchange.
class CERecManager final : public QObject {
    Q_OBJECT

public:
    // The recording notice codes of the telephone window used here.
    static constexpr int NoticeRecorded = 0;
    static constexpr int NoticeCaptured = 3;
    static constexpr int NoticeAborted = 4;

    CERecManager(const SettingsRecord& settings, RecordingHistoryPort& history,
                 std::function<void(DownloadJob job)> queueJob, QObject* parent = nullptr);

    // Recordings are fetched from the exchange: audio notes on and the exchange chosen as their source.
    bool isModeOn() const;

    // The PBX link's hooks, with the rest of the event line.
    void recordingBegun(const QString& text);
    void recordingChanged(const QString& text);
    void recordingEnded(const QString& first, const QString& second, const QString& name);
    void loggedIn();
    void callClosed();

    // The history's hooks.
    void entryReserved(int entryId);
    void entryAdded(int entryId, const QDateTime& start, const QString& number);

    // A fetched file, handed over from the worker: stored in the recordings folder under the call's name.
    void fileReceived(const QString& remoteName, const QByteArray& data);

    // "ftp://user:password@host/name", each blank of the name written as "%20"; host is the server of the last
    // recording that ended.
    QString RecordingAddress(const QString& remoteName) const;
    static QString recordingAddress(const QString& host, const QString& remoteName);

    int currentEntryId() const { return m_currentEntryId; }
    bool isLinkPending() const { return m_linkPending; }
    const QString& currentRecordingId() const { return m_currentRecordingId; }
    const QString& currentName() const { return m_currentName; }
    QStringList announcedFiles() const;
    const QList<CFileCompleteData>& completedFiles() const { return m_completed; }

signals:
    void recordingIndicator(bool on);
    void notice(int code, const QString& text);
    void fileStored(const CFileCompleteData& file);
    // A fetched file could not be stored ("Write error") or handled ("Iternal error").
    void error(const QString& text);

private:
    void storeIdentifier(int entryId, const QString& recordingId);
    QString localName(const QString& remoteName, int entryId);
    bool takeAnnounced(const QString& name);

    const SettingsRecord& m_settings;
    RecordingHistoryPort& m_history;
    std::function<void(DownloadJob)> m_queueJob;

    int m_currentEntryId = -1;
    bool m_linkPending = false;
    QString m_currentRecordingId;
    QString m_currentName;
    QString m_lastHost;

    mutable std::mutex m_lock;
    QStringList m_announced;
    QList<CFileCompleteData> m_completed;
};
