#pragma once

#include <QSqlDatabase>
#include <QString>

// One open database of a phone book or of the history. A location is either a folder, holding the SQLite file
// named by the caller, or a PostgreSQL database written "postgresql://user[:password]@host[:port]/database"; a
// "host" query item ("?host=/run/postgresql") names a Unix socket folder instead of a host.
class BookConnection final {
public:
    BookConnection();
    ~BookConnection();
    BookConnection(const BookConnection&) = delete;
    BookConnection& operator=(const BookConnection&) = delete;

    static bool isServerLocation(const QString& location);
    // True for a folder on NFS, SMB/CIFS, sshfs and the like, where SQLite's write-ahead log cannot be shared.
    static bool isOnNetworkFileSystem(const QString& folder);
    static bool isNetworkFileSystemType(qint64 statfsType);

    // Opens the database at location (closing any other first); false with the engine's message in error.
    bool open(const QString& location, const QString& fileName, QString* error);
    void close();
    bool isOpen() const { return m_database.isOpen(); }

    // The open database. Copies must be gone before close() or the next open().
    QSqlDatabase database() const { return m_database; }

private:
    bool openSqlite(const QString& path, bool networkFolder, QString* error);
    bool openPostgres(const QString& location, QString* error);

    QString m_name;
    QSqlDatabase m_database;
};
