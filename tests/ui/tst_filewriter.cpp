/*
 * Checks on Unix how Tovan::Ui::WriteWhole saves the small colour file: which mode, owner, ACL and
 * content the file ends with, and what is left in its folder after a refusal, a full limit or a
 * kill. A test prepares a temporary folder, then saves in this process, in a forked child with
 * fewer rights, or in a new run of this program started with --save. A child hands its result back
 * as an exit status, 0 for saved or 1 plus the WriteError, which ChildOutcome turns back into the
 * words the rows use; the encoding and decoding sides have to change together.
 */
#include "core/colorfile.h"
#include "ui/filewriter.h"

#include "files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

using Tovan::Ui::WriteError;

namespace {

#ifdef Q_OS_UNIX
// What a save's outcome is called in a test's rows.
QString Outcome(const std::optional<WriteError> &error)
{
    if (!error)
        return QStringLiteral("saved");
    // The switch has no default, so a compiler that checks enumerations can point at an enumerator
    // without a name here. Other leaves the switch and shares the last return with values outside
    // the enumeration, which a child's unexpected exit status could yield through ChildOutcome.
    switch (*error) {
    case WriteError::NotAFile:
        return QStringLiteral("not a file");
    case WriteError::Folder:
        return QStringLiteral("a folder");
    case WriteError::NoSpace:
        return QStringLiteral("no space");
    case WriteError::TooLarge:
        return QStringLiteral("too large");
    case WriteError::NoPermission:
        return QStringLiteral("no permission");
    case WriteError::NotFound:
        return QStringLiteral("no such folder");
    case WriteError::Other:
        break;
    }
    return QStringLiteral("other");
}

// The same number is spelled out in the setpriv arguments and in the setfacl entry further down,
// so a change here has to be made there too.
constexpr uid_t nobody = 65534;
// Users and a group that need no entry in the system's lists.
constexpr uid_t saver = 4242;
// The owner of files that the saver may write through their mode but does not own. It differs from
// both saver and nobody, so a changed owner shows up in the comparison.
constexpr uid_t otherUser = 4343;
constexpr gid_t sharedGroup = 4444;

// Enough for two instances to meet often; each save flushes the file and the
// folder to the disk, so the test takes some seconds.
constexpr int savesPerInstance = 20000;

// A test's own process (the program started with --save NAME COUNT
// ALTERNATIVE): COUNT saves of the choice 1, 0, 1, ... and the alternative
// colour; the exit status as SaveInChild's.
int SaveRepeatedly(const char *name, int count, int alternative)
{
    // The choice is (i + 1) % 2, so a run with COUNT 1 writes the choice 1, and an even COUNT such
    // as 100 or 20000 ends on the choice 0. The tests that start one save rely on the first of
    // these when they expect Format(1, alternative).
    for (int i = 0; i < count; ++i) {
        const std::optional<WriteError> error = Tovan::Ui::WriteWhole(
            std::string(name),
            Tovan::ColorFile::Format(static_cast<std::int16_t>((i + 1) % 2), alternative));
        // The first failure ends the run, so one failed save among thousands is enough to make the
        // exit status differ from 0.
        if (error) {
            std::fprintf(stderr, "save %d of %d failed\n", i + 1, count);
            return 1 + static_cast<int>(*error);
        }
    }
    return 0;
}

// The save in a child process, whose user and limits prepare() sets; its
// outcome as its exit status: 0 saved, 1 + the error otherwise, 100 when the
// child could not be prepared; -1 when it did not end normally (a signal).
template <typename Prepare>
int SaveInChild(const std::string &name, const std::string &bytes, Prepare prepare)
{
    // The child leaves through _exit on both paths. Returning would let it carry on with the test
    // as a second copy, and exit would flush output buffers inherited from the parent and run the
    // exit handlers a second time.
    const pid_t child = ::fork();
    if (child == 0) {
        // The rights and limits are changed in the child alone, so the parent keeps what it needs
        // to inspect and remove the folder. The status 100 stays distinct from an error as long as
        // no WriteError has the value 99.
        if (!prepare())
            ::_exit(100);
        const std::optional<WriteError> error = Tovan::Ui::WriteWhole(name, bytes);
        ::_exit(error ? 1 + static_cast<int>(*error) : 0);
    }
    int status = 0;
    // A child ended by a signal fails WIFEXITED and gives -1. The size limit test depends on this:
    // an unhandled SIGXFSZ is reported as a kill and not mistaken for an outcome of the save.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Root writes whatever the permissions say: the child becomes nobody.
bool BecomeNobody()
{
    // The user is changed last, because setgroups and setgid need the rights that setuid gives up.
    // A process that is not root is left as it is and counts as prepared, since permissions
    // already bind it.
    return ::geteuid() != 0
           || (::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0);
}

QString ChildOutcome(int status)
{
    if (status < 0)
        return QStringLiteral("killed by a signal");
    if (status == 100)
        return QStringLiteral("child not prepared");
    // Undoes the 1 + error of SaveInChild and SaveRepeatedly: the status 3 becomes the WriteError
    // of value 2. The two special statuses have to be sorted out before this, or 100 would be read
    // as an error number.
    return Outcome(status == 0 ? std::nullopt : std::optional(WriteError(status - 1)));
}

mode_t ModeOf(const QString &name)
{
    // The word struct is needed because stat also names a function. lstat looks at the entry
    // itself and does not follow a symbolic link, and 07777 keeps the set-id and sticky bits
    // beside the nine permission bits. A missing file gives 0.
    struct stat status {};
    return ::lstat(QFile::encodeName(name).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

ino_t InodeOf(const QString &name)
{
    // A rename puts another inode under the name, while writing in place keeps the one that was
    // there. Comparing this number before and after a save tells the two ways apart; 0 means that
    // the file could not be examined.
    struct stat status {};
    return ::lstat(QFile::encodeName(name).constData(), &status) == 0 ? status.st_ino : 0;
}

// A process number that no process has: a child's, once it has ended.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    // The wait is what frees the number: a child that has ended but has not been waited for still
    // occupies it.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}
#endif

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without the ending, which then runs once for each row and reads the
// columns with QFETCH by their names and types.
class tst_FileWriter : public QObject {
    Q_OBJECT

private slots:
#ifdef Q_OS_UNIX
    void a_new_file_has_the_usual_mode_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("mode");
        // The expected mode is 0666 without the bits of the umask, so 022 gives 0644 and 027 gives
        // 0640.
        QTest::newRow("umask 022") << 022 << 0644;
        QTest::newRow("umask 077") << 077 << 0600;
        QTest::newRow("umask 002") << 002 << 0664;
        QTest::newRow("umask 027") << 027 << 0640;
    }

    void a_new_file_has_the_usual_mode()
    {
        QFETCH(int, umask);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString name = dir.filePath("FTovan.clr");
        // The umask belongs to the whole process. It is put back right after the save and before
        // the first check, because a failing QCOMPARE returns from the function and would leave
        // the changed mask to the tests that follow.
        const mode_t before = ::umask(static_cast<mode_t>(umask));
        const std::optional<WriteError> error =
            Tovan::Ui::WriteWhole(name.toStdString(), Tovan::ColorFile::Format(1, 255));
        ::umask(before);
        QCOMPARE(Outcome(error), QStringLiteral("saved"));
        QCOMPARE(ModeOf(name), static_cast<mode_t>(mode));
        QCOMPARE(FileBytes(name), QByteArray(" 1 \r\n 255 \r\n"));
    }

    void an_existing_file_keeps_its_mode_data()
    {
        QTest::addColumn<int>("mode");
        // A file made afresh under the test's umask 077 would get 0600. The other three rows have
        // group or other bits that such a file would lack, so they show whether the old mode was
        // carried over.
        QTest::newRow("0600") << 0600;
        QTest::newRow("0640") << 0640;
        QTest::newRow("0604") << 0604;
        QTest::newRow("0666") << 0666;
    }

    // Under umask 077, so that a new file's mode would show.
    void an_existing_file_keeps_its_mode()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString name = dir.filePath("FTovan.clr");
        QVERIFY(WriteFile(name, " 0 \r\n 255 \r\n"));
        // The mode is set with chmod because creating the file applies the umask, which could take
        // away bits that the row asks for.
        QCOMPARE(::chmod(QFile::encodeName(name).constData(), static_cast<mode_t>(mode)), 0);
        const mode_t before = ::umask(077);
        const std::optional<WriteError> error =
            Tovan::Ui::WriteWhole(name.toStdString(), Tovan::ColorFile::Format(1, 255));
        ::umask(before);
        QCOMPARE(Outcome(error), QStringLiteral("saved"));
        QCOMPARE(ModeOf(name), static_cast<mode_t>(mode));
        QCOMPARE(FileBytes(name), QByteArray(" 1 \r\n 255 \r\n"));
    }

    void a_file_the_user_may_not_write_is_not_replaced_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("read-only file (0444)") << "0444";
        QTest::newRow("immutable file (chattr +i)") << "+i";
        QTest::newRow("append-only file (chattr +a)") << "+a";
    }

    // In a folder where anyone may make and rename files: only the file's
    // own protection stands in the way.
    void a_file_the_user_may_not_write_is_not_replaced()
    {
        QFETCH(QString, obstacle);
        QTemporaryDir dir;
        const QString name = dir.filePath("FTovan.clr");
        QVERIFY(WriteFile(name, " 0 \r\n 255 \r\n"));
        // These are Qt's permission flags, with one hexadecimal digit each for owner, user, group
        // and others. 0x7777 therefore gives everyone reading, writing and searching, as mode 0777
        // does.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
        // The guard is declared after dir, so it runs before the folder is removed, also when a
        // check returns early. An immutable or append-only file cannot be deleted, so its
        // attributes have to go first.
        const auto restore = qScopeGuard([&] {
            if (obstacle.startsWith('+'))
                QProcess::execute("chattr", {"-ia", name});
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner);
        });
        if (obstacle == "0444") {
            // Root is not stopped by permission bits, so this row is tried as nobody. The
            // attributes in the other rows hold root back as well, and there the child keeps its
            // user.
            QVERIFY(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                    | QFileDevice::ReadOther));
        } else if (::geteuid() != 0 || QProcess::execute("chattr", {obstacle, name}) != 0) {
            QSKIP("the file's attributes can be set only by root, on a file system that has them");
        }
        const int status = SaveInChild(
            name.toStdString(), Tovan::ColorFile::Format(1, 255),
            obstacle == "0444" ? BecomeNobody : [] { return true; });
        QCOMPARE(ChildOutcome(status), QStringLiteral("no permission"));
        QCOMPARE(FileBytes(name), QByteArray(" 0 \r\n 255 \r\n"));
        // Hidden and system entries are listed too, so a temporary file of any name that a refused
        // save had left would make the list longer than the one expected name.
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"FTovan.clr"});
    }

    void a_folder_that_takes_no_new_file_is_written_in_place_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("usersOwnFile"); // else root's, writable by everyone
        QTest::newRow("read-only folder, the user's file") << 0555 << true;
        QTest::newRow("read-only folder, a file everyone may write") << 0555 << false;
        // In a sticky folder anyone may create a file, but renaming over an entry is for the owner
        // of the entry, the owner of the folder or root. A new file could be made here and yet not
        // take the name, which leaves writing in place.
        QTest::newRow("sticky folder, another user's file everyone may write") << 01777 << false;
    }

    // The file is overwritten where it is: same file, same mode, the old
    // and longer content cut at the new end.
    void a_folder_that_takes_no_new_file_is_written_in_place()
    {
        QFETCH(int, folderMode);
        QFETCH(bool, usersOwnFile);
        if (!usersOwnFile && ::geteuid() != 0)
            QSKIP("needs root to give the file to another user");
        QTemporaryDir dir;
        const QString name = dir.filePath("FTovan.clr");
        const QByteArray encoded = QFile::encodeName(name);
        // The old content is much longer than the 12 bytes of the new one, so a save that
        // overwrote the start without cutting the rest would leave old text at the end and fail
        // the comparison of the bytes.
        QVERIFY(WriteFile(name, " 0 \r\n-2147483633 \r\nlines the program never wrote\n"));
        // With 0640 the saver can write as the file's owner, with 0666 as one of the others. Both
        // ways into the file are covered without any right to the folder.
        QCOMPARE(::chmod(encoded.constData(), usersOwnFile ? 0640 : 0666), 0);
        if (usersOwnFile && ::geteuid() == 0)
            QCOMPARE(::chown(encoded.constData(), nobody, nobody), 0);
        const ino_t inode = InodeOf(name);
        const mode_t mode = ModeOf(name);
        // The folder is closed after the file has been made and given its owner, since an ordinary
        // user could no longer create the file in it. The guard below opens it again so that
        // QTemporaryDir can remove the content.
        QCOMPARE(
            ::chmod(QFile::encodeName(dir.path()).constData(), static_cast<mode_t>(folderMode)), 0);
        const auto restore =
            qScopeGuard([&] { ::chmod(QFile::encodeName(dir.path()).constData(), 0700); });
        const int status =
            SaveInChild(name.toStdString(), Tovan::ColorFile::Format(1, 255), BecomeNobody);
        QCOMPARE(ChildOutcome(status), QStringLiteral("saved"));
        QCOMPARE(FileBytes(name), QByteArray(" 1 \r\n 255 \r\n"));
        QCOMPARE(InodeOf(name), inode);
        QCOMPARE(ModeOf(name), mode);
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"FTovan.clr"});
    }

    void a_size_limit_fails_the_save_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("no file yet") << "none";
        QTest::newRow("an old file") << "file";
        QTest::newRow("an old file written in place") << "in place";
    }

    // A real child process with the signal's default action, which ends the
    // process unless the save holds the signal back.
    void a_size_limit_fails_the_save()
    {
        QFETCH(QString, before);
        QTemporaryDir dir;
        const QString name = dir.filePath("FTovan.clr");
        if (before != "none")
            QVERIFY(WriteFile(name, " 0 \r\n 255 \r\n"));
        const bool inPlace = before == "in place";
        if (inPlace) {
            // In Qt's flags 0x6666 is mode 0666 and 0x5555 is mode 0555: everyone may write the
            // file, and nobody but root may add another beside it.
            QVERIFY(QFile::setPermissions(name, QFileDevice::Permissions(0x6666)));
            QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x5555)));
        }
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner);
        });
        const int status =
            SaveInChild(name.toStdString(), Tovan::ColorFile::Format(1, 255), [inPlace] {
                // Both the soft and the hard limit are 0 bytes, so writing even the first byte
                // goes beyond it. The kernel then sends SIGXFSZ, and if the signal is ignored or
                // blocked the write fails with EFBIG, which the test expects to see as "too
                // large".
                const struct rlimit none {
                    0, 0
                };
                // An ignored signal stays ignored across fork, so the default action is set
                // explicitly; otherwise the test could pass although the save did nothing about
                // the signal. The change to nobody is for the in-place row, where root could still
                // make a new file in the read-only folder.
                return ::signal(SIGXFSZ, SIG_DFL) != SIG_ERR && (!inPlace || BecomeNobody())
                       && ::setrlimit(RLIMIT_FSIZE, &none) == 0;
            });
        QCOMPARE(ChildOutcome(status), QStringLiteral("too large"));
        // FileBytes is expected to give the text "(no file)" when there is nothing to read, so the
        // first row also checks that the failed save did not leave an empty or partial file under
        // the name.
        QCOMPARE(FileBytes(name),
                 before == "none" ? QByteArray("(no file)") : QByteArray(" 0 \r\n 255 \r\n"));
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            before == "none" ? QStringList() : QStringList{"FTovan.clr"});
    }

    // Saves killed at random moments: the file is always one whole version,
    // and after the next save nothing is left beside it.
    void a_killed_save_leaves_nothing_behind()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("FTovan.clr");
        const std::string first = Tovan::ColorFile::Format(0, 255);
        // The two versions differ in length, 12 bytes for the first and 16 for this one, as
        // 0x00123456 is written as 1193046. A mixture of both or a shortened one therefore equals
        // neither.
        const std::string second = Tovan::ColorFile::Format(1, 0x00123456);
        for (int round = 0; round < 40; ++round) {
            // The child saves the two versions in turn without end and is killed after 300 to 3999
            // microseconds, so the kills fall at different steps of a save. It never reaches the
            // checks below.
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                for (;;) {
                    Tovan::Ui::WriteWhole(name.toStdString(), first);
                    Tovan::Ui::WriteWhole(name.toStdString(), second);
                }
            }
            ::usleep(static_cast<useconds_t>(QRandomGenerator::global()->bounded(300, 4000)));
            ::kill(child, SIGKILL);
            int status = 0;
            // The child is waited for before the file is read, so no write of its own can still be
            // under way during the comparison.
            QCOMPARE(::waitpid(child, &status, 0), child);
            const QByteArray bytes = FileBytes(name);
            // A missing file is accepted because a kill can come before the first save has given
            // its file the name.
            QVERIFY2(bytes == "(no file)" || bytes == QByteArray::fromStdString(first)
                         || bytes == QByteArray::fromStdString(second),
                     bytes.constData());
        }
        QCOMPARE(Outcome(Tovan::Ui::WriteWhole(name.toStdString(), first)),
                 QStringLiteral("saved"));
        QCOMPARE(FileBytes(name), QByteArray::fromStdString(first));
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"FTovan.clr"});
    }

    // Only what a killed save of this program left is removed at the next
    // save: the user's own file, under the temporaries' name, that no save
    // holds. A person's files, other users' files and a running save's file
    // (of any process, in any PID namespace) are kept.
    void only_a_killed_saves_temporary_is_removed()
    {
        QTemporaryDir dir;
        const QString temporary = "FTovan.clr.tovan-save-0123456789abcdef";
        // The number goes into a name of another pattern, FTovan.clr.tmp, a number, then -0. Such
        // a file has to stay even though no process has that number any more.
        const QString ended = QString::number(EndedProcess());
        // The names that may be removed end in 16 lower-case hexadecimal digits, with or without a
        // dot and six more characters. Entries of the kept list miss this by little: capital
        // letters, 15 or 17 digits, five characters after the dot, or another file's name in
        // front.
        const QStringList stale{temporary, temporary + ".Ab12Yz"};
        const QStringList kept{"FTovan.clr.tmp20241225-1",
                               "FTovan.clr.tmp" + ended + "-0",
                               "FTovan.clr.tovan-save-0123456789ABCDEF",
                               "FTovan.clr.tovan-save-0123456789abcde",
                               "FTovan.clr.tovan-save-0123456789abcdef0",
                               temporary + ".Ab12Y",
                               temporary + ".bak",
                               "Other.clr.tovan-save-0123456789abcdef",
                               "FTovan.clr"};
        const QString held = "FTovan.clr.tovan-save-00000000000000aa";
        // An empty file under the temporaries' name is expected to stay although nothing locks it,
        // unlike the stale ones, which have content.
        const QString empty = "FTovan.clr.tovan-save-00000000000000bb";
        const QString someoneElses = "FTovan.clr.tovan-save-00000000000000cc";
        for (const QString &file : stale + kept + QStringList{held, someoneElses})
            QVERIFY(WriteFile(dir.filePath(file), " 0 \r\n 255 \r\n"));
        QVERIFY(WriteFile(dir.filePath(empty), QByteArray()));
        QVERIFY(QDir(dir.path()).mkdir("FTovan.clr.tovan-save-00000000000000dd"));
        // The link points to a file that the save removes, so it is left without a target. It must
        // stay as an entry, and QDir lists such a broken link because QDir::System is given.
        QVERIFY(QFile::link(dir.filePath(temporary),
                            dir.filePath("FTovan.clr.tovan-save-00000000000000ee")));
        QStringList expected = kept
                               + QStringList{held, empty, "FTovan.clr.tovan-save-00000000000000dd",
                                             "FTovan.clr.tovan-save-00000000000000ee"};
        // Only root can give the file to another user. Otherwise it would remain the tester's own,
        // which the save may rightly remove, so it is taken out of the test.
        if (::geteuid() == 0) {
            QCOMPARE(
                ::chown(QFile::encodeName(dir.filePath(someoneElses)).constData(), nobody, nobody),
                0);
            expected << someoneElses;
        } else {
            QVERIFY(QFile::remove(dir.filePath(someoneElses)));
        }
        // A save still writing it holds it, here from a process of its own.
        int ready[2];
        // The pipe orders the two processes: the parent's read returns once the holder has written
        // its byte, which it does after taking the lock. Without it the save could run before the
        // file is locked.
        QCOMPARE(::pipe(ready), 0);
        const pid_t holder = ::fork();
        QVERIFY(holder >= 0);
        if (holder == 0) {
            // The file is opened after the fork, so the lock belongs to the holder's own open file
            // and lasts until the holder is killed at the end of the test.
            const int fd = ::open(QFile::encodeName(dir.filePath(held)).constData(), O_RDONLY);
            if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::write(ready[1], "x", 1) == 1)
                ::pause();
            ::_exit(1);
        }
        const auto stopHolder = qScopeGuard([&] {
            ::kill(holder, SIGKILL);
            ::waitpid(holder, nullptr, 0);
        });
        char byte = 0;
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        ::close(ready[0]);
        ::close(ready[1]);

        QCOMPARE(Outcome(Tovan::Ui::WriteWhole(dir.filePath("FTovan.clr").toStdString(),
                                               Tovan::ColorFile::Format(1, 255))),
                 QStringLiteral("saved"));
        // The expected names were gathered by kind, so they are sorted here to match the listing,
        // which is asked for in the order of names.
        expected.sort();
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                           QDir::Name),
            expected);
        QCOMPARE(FileBytes(dir.filePath(held)), QByteArray(" 0 \r\n 255 \r\n"));
    }

    void a_write_in_place_never_tears_the_file_data()
    {
        QTest::addColumn<QString>("folder");    // "read-only" or "writable"
        QTest::addColumn<bool>("othersFile");   // else the saver's own
        QTest::addColumn<QStringList>("under"); // the program that starts the save
        QTest::addColumn<int>("oldAlternative");
        QTest::addColumn<int>("alternative");
        QTest::addColumn<QString>("outcome");
        // strace makes the first ftruncate call fail with EIO and lets later ones through. Its own
        // trace goes to /dev/null.
        const QStringList cutFails{"strace",
                                   "-f",
                                   "-qq",
                                   "-o",
                                   "/dev/null",
                                   "-e",
                                   "trace=ftruncate",
                                   "-e",
                                   "inject=ftruncate:error=EIO:when=1"};
        // The new content has 12 bytes, 5 for the first line and 7 for the second. A limit of 6
        // falls just inside the second line, where a careless overwrite would stop halfway.
        QTest::newRow("6-byte limit") << "read-only" << false << QStringList{"prlimit", "--fsize=6"}
                                      << 255 << 255 << "too large";
        // Here the new content is longer than the old: 0x00C0C000 is written as 12632064, which
        // makes 17 bytes against 12. A limit of 12 bytes would let through a first part as long as
        // the whole old file.
        QTest::newRow("12-byte limit, a longer file")
            << "read-only" << false << QStringList{"prlimit", "--fsize=12"} << 255 << 0x00C0C000
            << "too large";
        // Exactly 12 bytes fit a limit of 12, so this save has to succeed: the limit is reached
        // but not passed.
        QTest::newRow("12-byte limit, a file as long")
            << "read-only" << false << QStringList{"prlimit", "--fsize=12"} << 255 << 255
            << "saved";
        // The folder would take a new file, but that file would belong to the saver. The unchanged
        // inode checked at the end shows that the other user's file was kept.
        QTest::newRow("6-byte limit, another user's file in a writable folder")
            << "writable" << true << QStringList{"prlimit", "--fsize=6"} << 255 << 255
            << "too large";
        // After the checks, a shorter file written and its cut failing.
        QTest::newRow("the cut at the new end fails")
            << "read-only" << false << cutFails << 0x00C0C000 << 255 << "other";
    }

    // The program itself in a process of its own, started through prlimit
    // or strace, as the user nobody where the test runs as root. The file is
    // always the old or the new one, and the same file.
    void a_write_in_place_never_tears_the_file()
    {
        QFETCH(QString, folder);
        QFETCH(bool, othersFile);
        QFETCH(QStringList, under);
        QFETCH(int, oldAlternative);
        QFETCH(int, alternative);
        QFETCH(QString, outcome);
        if ((othersFile || folder == "writable") && ::geteuid() != 0)
            QSKIP("needs root to give the file to another user");
        if (QStandardPaths::findExecutable(under.first()).isEmpty())
            QSKIP("needs the program that starts the save");
        QTemporaryDir dir;
        const QString name = dir.filePath("FTovan.clr");
        const QByteArray old =
            QByteArray::fromStdString(Tovan::ColorFile::Format(0, oldAlternative));
        QVERIFY(WriteFile(name, old));
        const QByteArray encoded = QFile::encodeName(name);
        QCOMPARE(::chmod(encoded.constData(), 0666), 0);
        if (::geteuid() == 0)
            QCOMPARE(::chown(encoded.constData(), othersFile ? otherUser : nobody,
                             othersFile ? otherUser : nobody),
                     0);
        const ino_t inode = InodeOf(name);
        QCOMPARE(
            ::chmod(QFile::encodeName(dir.path()).constData(), folder == "read-only" ? 0555 : 0777),
            0);
        const auto restore =
            qScopeGuard([&] { ::chmod(QFile::encodeName(dir.path()).constData(), 0700); });

        // The starter gets its own options, then "--", then the command. Run as root, the 6-byte
        // row becomes prlimit --fsize=6 -- setpriv with its options, then this program with
        // --save, the name, 1 and 255. The user is changed after the starter has set things up.
        QStringList arguments = under.mid(1) << "--";
        if (::geteuid() == 0)
            arguments << "setpriv"
                      << "--reuid=65534"
                      << "--regid=65534"
                      << "--clear-groups";
        arguments << QCoreApplication::applicationFilePath() << "--save" << name << "1"
                  << QString::number(alternative);
        QProcess child;
        if (under.first() == "strace") {
            // A leak check at the end needs to trace the process, which strace does.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("ASAN_OPTIONS",
                               environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
            child.setProcessEnvironment(environment);
        }
        child.start(under.first(), arguments);
        QVERIFY2(child.waitForFinished(30000), qPrintable(child.errorString()));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // prlimit and setpriv replace themselves with the program they start, and strace ends with
        // the status of the program it traced. The exit code is therefore that of SaveRepeatedly,
        // and ChildOutcome can read it.
        QCOMPARE(ChildOutcome(child.exitCode()), outcome);
        QCOMPARE(FileBytes(name), outcome == "saved" ? QByteArray::fromStdString(
                                      Tovan::ColorFile::Format(1, alternative))
                                                     : old);
        QCOMPARE(InodeOf(name), inode);
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"FTovan.clr"});
    }

    // A save killed between naming its new file and renaming it leaves
    // that file behind; the next save removes it.
    void a_killed_saves_leftover_goes_at_the_next_save()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("FTovan.clr");
        const auto entries = [&] {
            return QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        };
        QStringList left;
        // Two entries mean the file itself and one leftover. The loop stops at the first kill that
        // produces them, because the saves of a further child would clear the leftover away; after
        // 3000 rounds without one the test is skipped.
        for (int round = 0; round < 3000 && left.size() < 2; ++round) {
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                for (;;)
                    Tovan::Ui::WriteWhole(name.toStdString(), Tovan::ColorFile::Format(1, 255));
            }
            ::usleep(static_cast<useconds_t>(QRandomGenerator::global()->bounded(200, 3000)));
            ::kill(child, SIGKILL);
            QCOMPARE(::waitpid(child, nullptr, 0), child);
            left = entries();
        }
        if (left.size() < 2)
            QSKIP("no kill fell between the naming and the renaming");
        QCOMPARE(
            Outcome(Tovan::Ui::WriteWhole(name.toStdString(), Tovan::ColorFile::Format(0, 255))),
            QStringLiteral("saved"));
        QCOMPARE(entries(), QStringList{"FTovan.clr"});
    }

    void saving_keeps_the_owner_and_group_data()
    {
        QTest::addColumn<int>("owner"); // of the file; the saver is saver
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("inPlace");
        // The saver owns this file, and an owner may give a file to any group he is a member of. A
        // replacement can therefore be given the old group, so this row does not ask for the same
        // inode.
        QTest::newRow("0660 file of a supplementary group")
            << int(saver) << int(sharedGroup) << 0660 << false;
        // An ordinary user cannot give a file to someone else, so the owner can be kept only by
        // writing into the existing file. The saver reaches it here through the bits for others,
        // and in the next row through the group.
        QTest::newRow("0666 file of another user")
            << int(otherUser) << int(otherUser) << 0666 << true;
        QTest::newRow("0664 file of another user and a group of the saver")
            << int(otherUser) << int(sharedGroup) << 0664 << true;
    }

    // In a folder the saver may write; a new file it makes is its own, in
    // its own group, unless the save gives it the old file's.
    void saving_keeps_the_owner_and_group()
    {
        QFETCH(int, owner);
        QFETCH(int, group);
        QFETCH(int, mode);
        QFETCH(bool, inPlace);
        if (::geteuid() != 0)
            QSKIP("needs root to make files of other users and groups");
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        QCOMPARE(::chown(folder.constData(), saver, saver), 0);
        QCOMPARE(::chmod(folder.constData(), 0755), 0);
        const QString name = dir.filePath("FTovan.clr");
        const QByteArray encoded = QFile::encodeName(name);
        QVERIFY(WriteFile(name, " 0 \r\n 255 \r\n"));
        QCOMPARE(::chown(encoded.constData(), static_cast<uid_t>(owner), static_cast<gid_t>(group)),
                 0);
        QCOMPARE(::chmod(encoded.constData(), static_cast<mode_t>(mode)), 0);
        const ino_t inode = InodeOf(name);
        const int status = SaveInChild(name.toStdString(), Tovan::ColorFile::Format(1, 255), [] {
            // The shared group is a supplementary one, while the main group is the saver's own. A
            // new file would normally get the main group, so a save that forgot the old group
            // would be noticed.
            const gid_t groups[] = {sharedGroup};
            return ::setgroups(1, groups) == 0 && ::setgid(saver) == 0 && ::setuid(saver) == 0;
        });
        QCOMPARE(ChildOutcome(status), QStringLiteral("saved"));
        QCOMPARE(FileBytes(name), QByteArray(" 1 \r\n 255 \r\n"));
        struct stat after {};
        QCOMPARE(::lstat(encoded.constData(), &after), 0);
        QCOMPARE(int(after.st_uid), owner);
        QCOMPARE(int(after.st_gid), group);
        QCOMPARE(int(after.st_mode & 07777), mode);
        if (inPlace)
            QCOMPARE(InodeOf(name), inode);
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"FTovan.clr"});
    }

    // Two instances, one in a PID namespace of its own as in a container,
    // saving in one folder at once: neither takes the other's file for a
    // killed save's.
    void instances_in_two_pid_namespaces_fail_no_save()
    {
        // A trial run with the command true shows whether a PID namespace can be made at all,
        // before the long test starts.
        if (::geteuid() != 0 || QProcess::execute("unshare", {"--pid", "--fork", "true"}) != 0)
            QSKIP("needs unshare --pid, which needs root");
        QTemporaryDir dir;
        const QString name = dir.filePath("FTovan.clr");
        const QString saves = QString::number(savesPerInstance);
        const QString self = QCoreApplication::applicationFilePath();
        QProcess host;
        QProcess contained;
        // Both instances are started before either is waited for, so that their saves overlap.
        // With --fork the second one runs as the first process of the new namespace, where its
        // process number says nothing to the instance outside.
        host.start(self, {"--save", name, saves, "255"});
        contained.start("unshare", {"--pid", "--fork", self, "--save", name, saves, "255"});
        QVERIFY(host.waitForFinished(120000));
        QVERIFY(contained.waitForFinished(120000));
        QCOMPARE(ChildOutcome(host.exitCode()), QStringLiteral("saved"));
        QCOMPARE(ChildOutcome(contained.exitCode()), QStringLiteral("saved"));
        const QByteArray bytes = FileBytes(name);
        // Both instances write the alternative 255, so the two choices are the only whole versions
        // there can be, whichever instance saved last.
        QVERIFY2(bytes == QByteArray::fromStdString(Tovan::ColorFile::Format(0, 255))
                     || bytes == QByteArray::fromStdString(Tovan::ColorFile::Format(1, 255)),
                 bytes.constData());
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"FTovan.clr"});
    }

    // The file's ACL (its named entries and its mask apart from the group's
    // own bits) and its extended attributes stay, whether the file is
    // replaced or, in a folder that takes no new file, written in place.
    void saving_keeps_the_acl_and_extended_attributes_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("replaced") << false;
        QTest::newRow("in place") << true;
    }

    void saving_keeps_the_acl_and_extended_attributes()
    {
        QFETCH(bool, readOnlyFolder);
        if (QStandardPaths::findExecutable("setfacl").isEmpty())
            QSKIP("needs setfacl and getfacl (acl)");
        QTemporaryDir dir;
        const QString name = dir.filePath("FTovan.clr");
        const QByteArray encoded = QFile::encodeName(name);
        QVERIFY(WriteFile(name, " 0 \r\n 255 \r\n"));
        QCOMPARE(::chmod(encoded.constData(), 0640), 0);
        // The mask becomes the union of the named user's rw and the group's r, that is rw. The
        // mode then shows rw in the group's place although the group's own entry is r, so a save
        // that copied the mode alone would not reproduce this ACL.
        QCOMPARE(QProcess::execute("setfacl", {"-m", "u:65534:rw,g::r", name}), 0);
        const char attribute[] = "user.tovan.test";
        if (::setxattr(encoded.constData(), attribute, "kept", 4, 0) != 0)
            QSKIP("the file system takes no extended attributes");
        const QString acl = "user::rw-\nuser:65534:rw-\ngroup::r--\nmask::rw-\nother::---";
        QCOMPARE(AclOf(name), acl);
        const ino_t inode = InodeOf(name);
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), readOnlyFolder ? 0555 : 0777),
                 0);
        const auto restore =
            qScopeGuard([&] { ::chmod(QFile::encodeName(dir.path()).constData(), 0700); });
        // As the file's owner: root would make new files in a read-only folder.
        if (::geteuid() == 0)
            QCOMPARE(::chown(encoded.constData(), nobody, nobody), 0);
        const int status =
            SaveInChild(name.toStdString(), Tovan::ColorFile::Format(1, 255), BecomeNobody);
        QCOMPARE(ChildOutcome(status), QStringLiteral("saved"));
        QCOMPARE(FileBytes(name), QByteArray(" 1 \r\n 255 \r\n"));
        QCOMPARE(AclOf(name), acl);
        // The inode has to be the same in the read-only folder and a different one in the other.
        // This makes sure that each row really took the way it is named after.
        QCOMPARE(InodeOf(name) == inode, readOnlyFolder);
        // The attribute was stored as 4 bytes without a closing zero. The array is filled with
        // zeros and larger than that, so the value read back ends properly when it is turned into
        // a QByteArray.
        char value[16] = {};
        QCOMPARE(::getxattr(encoded.constData(), attribute, value, sizeof value), ssize_t(4));
        QCOMPARE(QByteArray(value), QByteArray("kept"));
    }

    // The new file is flushed to the disk before it takes the name: a flush
    // that fails fails the save, and the old file stays.
    void a_failed_flush_fails_the_save()
    {
        if (QStandardPaths::findExecutable("strace").isEmpty())
            QSKIP("needs strace");
        QTemporaryDir dir;
        const QString name = dir.filePath("FTovan.clr");
        QVERIFY(WriteFile(name, " 0 \r\n 255 \r\n"));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The leak check of the address sanitizer traces the process, which strace is doing
        // already. Its failure would change the exit status that the test reads. The option is
        // appended, so what the caller has set stays.
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
        child.setProcessEnvironment(environment);
        child.start("strace", {"-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                               "inject=fsync:error=EIO:when=1", "--",
                               QCoreApplication::applicationFilePath(), "--save", name, "1", "0"});
        QVERIFY2(child.waitForFinished(30000), qPrintable(child.errorString()));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // The injected error is EIO, which is expected to arrive as Other. The checks after it
        // make sure that the old bytes are still there and that the unfinished new file is gone.
        QCOMPARE(ChildOutcome(child.exitCode()), QStringLiteral("other"));
        QCOMPARE(FileBytes(name), QByteArray(" 0 \r\n 255 \r\n"));
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"FTovan.clr"});
    }

    // Four instances saving one file in place at once take turns: every save
    // succeeds, and the file is always one whole version.
    void saves_in_place_at_once_take_turns()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("FTovan.clr");
        const QByteArray encoded = QFile::encodeName(name);
        QVERIFY(
            WriteFile(name, QByteArray::fromStdString(Tovan::ColorFile::Format(0, 0x00C0C000))));
        QCOMPARE(::chmod(encoded.constData(), 0666), 0);
        if (::geteuid() == 0)
            QCOMPARE(::chown(encoded.constData(), nobody, nobody), 0);
        // With no right to add files to the folder, the four instances have to write into the one
        // file, so they cannot avoid each other by means of renames.
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
        const auto restore =
            qScopeGuard([&] { ::chmod(QFile::encodeName(dir.path()).constData(), 0700); });
        // The contents come to 12, 17, 10 and 16 bytes. Writes that ran into each other, or a
        // missing cut after a shorter one, would leave a length or an ending that belongs to none
        // of the versions.
        const int alternatives[] = {255, 0x00C0C000, 7, 0x00123456};
        std::vector<pid_t> children;
        for (const int alternative : alternatives) {
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            // The child must leave here in either case, or it would go on in the loop and fork
            // children of its own.
            if (child == 0)
                ::_exit(BecomeNobody() ? SaveRepeatedly(encoded.constData(), 100, alternative)
                                       : 100);
            children.push_back(child);
        }
        for (const pid_t child : children) {
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            QCOMPARE(ChildOutcome(WEXITSTATUS(status)), QStringLiteral("saved"));
        }
        // Four alternatives with two choices each give eight whole versions. Which instance comes
        // last is not fixed, so the file may equal any of them.
        QStringList versions;
        for (const int alternative : alternatives)
            for (const std::int16_t choice : {0, 1})
                versions << QString::fromStdString(Tovan::ColorFile::Format(choice, alternative));
        QVERIFY2(versions.contains(QString::fromLatin1(FileBytes(name))),
                 FileBytes(name).constData());
    }
#endif
};

int main(int argc, char *argv[])
{
#ifdef Q_OS_UNIX
    // The tests start this same program for single or repeated saves, so the request is handled
    // before any Qt application object or test exists. The exit status must be the save's alone,
    // as ChildOutcome reads it.
    if (argc == 5 && std::strcmp(argv[1], "--save") == 0)
        return SaveRepeatedly(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
#endif
    QCoreApplication app(argc, argv);
    tst_FileWriter test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_filewriter.moc"
