// The bench's history: every journal row on disk, committed before its
// result is shown, through Qt SQL. By default an SQLite file, which the
// window and orlo-cli may write at once; for a line of benches, one
// PostgreSQL server (a postgresql:// location), which also hands out the own
// addresses of a numbered series. While that server cannot be reached, rows
// wait in the bench's own SQLite history and go to the server, in order and
// once, when it answers again. A history that cannot be written at all keeps
// its rows in memory and says why, so that nothing is lost unseen.
#pragma once

#include "link/journal.h"

#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QSqlError;

namespace orlo {

struct HistoryFilter {
    QDate from;              // invalid: from the first row
    QDate to;                // inclusive; invalid: to the last row
    int productId = 0;       // 0: any
    QString ownAddress;      // empty: any
    QString result;          // empty: any
    QString bench;           // empty: any
};

// What the server's counter gave a module of a numbered series.
struct TakenAddress {
    int address = -1;        // -1: none
    QString problem;         // why none was given
};

class History
{
public:
    // The tables' layout; a later program migrates an older history up to its own.
    static constexpr int kSchemaVersion = 2;

    // $ORLO_HISTORY, else history.sqlite in the user's data folder.
    static QString defaultLocation();
    // The bench's own SQLite history, where rows wait for a server that
    // cannot be reached: $ORLO_HISTORY_LOCAL, else history.sqlite in the
    // user's data folder.
    static QString localLocation();
    // postgresql://user[:password]@host[:port]/database (host may also be
    // given as ?host=/socket/folder); anything else names an SQLite file.
    static bool isServer(const QString &location);

    // Opens (and creates) the history at `location`; `program` is written
    // in each row, with the bench's name: $ORLO_BENCH, else its host name.
    History(const QString &location, const QString &program);
    ~History();
    History(const History &) = delete;
    History &operator=(const History &) = delete;

    // Where the history is, as it may be shown: without a password.
    const QString &location() const { return shownLocation; }
    bool onServer() const { return local != nullptr; }

    // Gives the row its identifier (unless it has one), bench and program,
    // then commits it, after any row waiting from before. A server that
    // failed is let rest a while: rows wait on the bench meanwhile. False
    // when the row is on no disk: it is kept in memory and problem() says why.
    bool record(JournalEntry &row);

    // Empty while rows reach a disk; else what went wrong last.
    const QString &problem() const;
    // Rows on no disk, oldest first.
    const QVector<JournalEntry> &unwritten() const;
    // Some of them were neither written nor exported: Quit must ask.
    bool hasUnsavedRows() const;
    // Every row kept so far was exported by the user.
    void markExported();

    // With a server: whether it answers now (it is asked again), why it did
    // not last time, and how many rows wait for it.
    bool reachServer();
    const QString &serverProblem() const { return lastServerProblem; }
    int waiting() const;
    // Sends the waiting rows, oldest first; true when none is left waiting.
    bool sendWaiting();

    // The rows matching `filter`, the waiting and the kept ones too, oldest first.
    QVector<JournalEntry> rows(const HistoryFilter &filter = {}) const;
    // The benches that wrote rows, in alphabetical order.
    QStringList benches() const;

    // A numbered series' counter on the server: in one transaction, the first
    // address of `series` at or after `from`, up to `highest`, that no bench
    // was given. Refused without a server.
    TakenAddress takeAddress(const QString &series, int from, int highest);
    // What became of a taken address: written by row `rowId`; failed (the
    // module may hold it, so it is never given again); or released (nothing
    // was sent). False when the server could not be told.
    enum class Settled { Written, Failed, Released };
    bool settleAddress(const QString &series, int address, Settled how, const QString &rowId);

private:
    struct Database;
    enum class Sent { Stored, Refused, Lost };
    bool open();
    bool migrate();
    bool insert(const JournalEntry &row, QSqlError *error);
    bool commitKept();
    Sent send(const JournalEntry &row);
    void fail(const QString &what, const QString &why);
    void lostServer(const QString &why);
    // Rows matching `filter` and the SQL condition `only` (none when empty).
    QVector<JournalEntry> select(const HistoryFilter &filter, const QString &only) const;
    bool markSent(const QString &id, int state);

    QString program;
    QString bench;
    std::unique_ptr<Database> db;
    QString shownLocation;
    bool opened = false;
    QString lastProblem;
    QString lastServerProblem;
    QElapsedTimer serverFailed;   // since the server last failed; invalid while it answers
    QVector<JournalEntry> kept;
    int exportedKept = 0;
    // With a server: the bench's own SQLite history, whose rows marked
    // unsent wait for it.
    std::unique_ptr<History> local;
    bool queueing = false;   // this is that local history: its rows wait
};

} // namespace orlo
