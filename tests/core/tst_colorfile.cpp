#include "core/colorfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using ColorFile::Content;
using ColorFile::WriteError;

namespace {

#ifdef Q_OS_UNIX
QByteArray FileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

[[nodiscard]] bool WriteFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a save's outcome is called in a test's rows.
QString Outcome(const std::optional<WriteError> &error)
{
    if (!error)
        return QStringLiteral("saved");
    switch (*error) {
    case WriteError::NotAFile:
        return QStringLiteral("not a file");
    case WriteError::NoSpace:
        return QStringLiteral("no space");
    case WriteError::TooLarge:
        return QStringLiteral("too large");
    case WriteError::NoPermission:
        return QStringLiteral("no permission");
    case WriteError::Other:
        break;
    }
    return QStringLiteral("other");
}

constexpr uid_t nobody = 65534;

// The save in a child process, whose user and limits prepare() sets; its
// outcome as its exit status: 0 saved, 1 + the error otherwise, 100 when the
// child could not be prepared; -1 when it did not end normally (a signal).
template <typename Prepare>
int SaveInChild(const std::string &name, const std::string &bytes, Prepare prepare)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (!prepare())
            ::_exit(100);
        const std::optional<WriteError> error = ColorFile::WriteWhole(name, bytes);
        ::_exit(error ? 1 + static_cast<int>(*error) : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Root writes whatever the permissions say: the child becomes nobody.
bool BecomeNobody()
{
    return ::geteuid() != 0
           || (::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0);
}

QString ChildOutcome(int status)
{
    if (status < 0)
        return QStringLiteral("killed by a signal");
    if (status == 100)
        return QStringLiteral("child not prepared");
    return Outcome(status == 0 ? std::nullopt : std::optional(WriteError(status - 1)));
}

mode_t ModeOf(const QString &name)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(name).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

ino_t InodeOf(const QString &name)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(name).constData(), &status) == 0 ? status.st_ino : 0;
}

// A process number that no process has: a child's, once it has ended.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}
#endif

} // namespace

class tst_ColorFile : public QObject {
    Q_OBJECT

private slots:
    void writes_the_exact_bytes_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("alternative");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("red chosen") << 1 << 255 << QByteArray::fromHex("2031200D0A20323535200D0A");
        QTest::newRow("teal kept")
            << 0 << 0x00C0C000 << QByteArray::fromHex("2030200D0A203132363332303634200D0A");
        QTest::newRow("system colour")
            << 0 << int(0x8000000Fu) << QByteArray(" 0 \r\n-2147483633 \r\n");
        QTest::newRow("lowest 32-bit value")
            << 1 << int(0x80000000u) << QByteArray(" 1 \r\n-2147483648 \r\n");
    }

    void writes_the_exact_bytes()
    {
        QFETCH(int, choice);
        QFETCH(int, alternative);
        QFETCH(QByteArray, bytes);
        const std::string written =
            ColorFile::Format(static_cast<std::int16_t>(choice), alternative);
        QCOMPARE(QByteArray::fromStdString(written), bytes);
        // What is written reads back unchanged.
        const Content content = ColorFile::Parse(written);
        QCOMPARE(content.choice, std::optional<std::int16_t>(choice));
        QCOMPARE(content.alternative, std::optional<std::int32_t>(alternative));
    }

    void reads_tolerantly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("choice");         // -99: none read
        QTest::addColumn<qint64>("alternative"); // -99: none read
        QTest::newRow("as written") << QByteArray(" 1 \r\n 255 \r\n") << 1 << qint64(255);
        QTest::newRow("LF line ends") << QByteArray(" 1 \n 255 \n") << 1 << qint64(255);
        QTest::newRow("no blanks") << QByteArray("1\r\n255\r\n") << 1 << qint64(255);
        QTest::newRow("no final line end") << QByteArray("1\n255") << 1 << qint64(255);
        QTest::newRow("many blanks and tabs")
            << QByteArray(" \t 0\t \n   255  ") << 0 << qint64(255);
        QTest::newRow("plus sign") << QByteArray("+1\n+255\n") << 1 << qint64(255);
        QTest::newRow("lines after the second ignored")
            << QByteArray("1\n255\n7\nabc\n") << 1 << qint64(255);
        QTest::newRow("rest of line 2 ignored") << QByteArray("1\n255 zz 9") << 1 << qint64(255);
        QTest::newRow("empty file") << QByteArray() << -99 << qint64(-99);
        QTest::newRow("only blanks") << QByteArray(1000, ' ') << -99 << qint64(-99);
        QTest::newRow("only line 1") << QByteArray(" 1 \r\n") << 1 << qint64(-99);
        QTest::newRow("line 1 without end") << QByteArray("1") << 1 << qint64(-99);
        QTest::newRow("first beyond 16 bits") << QByteArray("32768\n255\n") << -99 << qint64(-99);
        QTest::newRow("first far beyond")
            << QByteArray("99999999999999999999999\n255\n") << -99 << qint64(-99);
        QTest::newRow("second beyond 32 bits") << QByteArray("1\n2147483648\n") << 1 << qint64(-99);
        QTest::newRow("first outside 0..1 still reads")
            << QByteArray("7\n255\n") << 7 << qint64(255);
        QTest::newRow("text") << QByteArray("abc\n255\n") << -99 << qint64(-99);
        QTest::newRow("both on one line") << QByteArray("1 255\n") << 1 << qint64(-99);
        QTest::newRow("empty line 2") << QByteArray("1\n\n255\n") << 1 << qint64(-99);
        QTest::newRow("lone CR") << QByteArray("1\r255\r") << 1 << qint64(-99);
        QTest::newRow("binary") << QByteArray::fromHex("00ff10e3c1") << -99 << qint64(-99);
    }

    void reads_tolerantly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, choice);
        QFETCH(qint64, alternative);
        const Content content = ColorFile::Parse(bytes.toStdString());
        QCOMPARE(content.choice.has_value(), choice != -99);
        if (content.choice)
            QCOMPARE(int(*content.choice), choice);
        QCOMPARE(content.alternative.has_value(), alternative != -99);
        if (content.alternative)
            QCOMPARE(qint64(*content.alternative), alternative);
    }

#ifdef Q_OS_UNIX
    void a_new_file_has_the_usual_mode_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("mode");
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
        const mode_t before = ::umask(static_cast<mode_t>(umask));
        const std::optional<WriteError> error =
            ColorFile::WriteWhole(name.toStdString(), ColorFile::Format(1, 255));
        ::umask(before);
        QCOMPARE(Outcome(error), QStringLiteral("saved"));
        QCOMPARE(ModeOf(name), static_cast<mode_t>(mode));
        QCOMPARE(FileBytes(name), QByteArray(" 1 \r\n 255 \r\n"));
    }

    void an_existing_file_keeps_its_mode_data()
    {
        QTest::addColumn<int>("mode");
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
        QCOMPARE(::chmod(QFile::encodeName(name).constData(), static_cast<mode_t>(mode)), 0);
        const mode_t before = ::umask(077);
        const std::optional<WriteError> error =
            ColorFile::WriteWhole(name.toStdString(), ColorFile::Format(1, 255));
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
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
        const auto restore = qScopeGuard([&] {
            if (obstacle.startsWith('+'))
                QProcess::execute("chattr", {"-ia", name});
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner);
        });
        if (obstacle == "0444") {
            QVERIFY(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                    | QFileDevice::ReadOther));
        } else if (::geteuid() != 0 || QProcess::execute("chattr", {obstacle, name}) != 0) {
            QSKIP("the file's attributes can be set only by root, on a file system that has them");
        }
        const int status = SaveInChild(
            name.toStdString(), ColorFile::Format(1, 255),
            obstacle == "0444" ? BecomeNobody : [] { return true; });
        QCOMPARE(ChildOutcome(status), QStringLiteral("no permission"));
        QCOMPARE(FileBytes(name), QByteArray(" 0 \r\n 255 \r\n"));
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
        QVERIFY(WriteFile(name, " 0 \r\n-2147483633 \r\nlines the program never wrote\n"));
        QCOMPARE(::chmod(encoded.constData(), usersOwnFile ? 0640 : 0666), 0);
        if (usersOwnFile && ::geteuid() == 0)
            QCOMPARE(::chown(encoded.constData(), nobody, nobody), 0);
        const ino_t inode = InodeOf(name);
        const mode_t mode = ModeOf(name);
        QCOMPARE(
            ::chmod(QFile::encodeName(dir.path()).constData(), static_cast<mode_t>(folderMode)), 0);
        const auto restore =
            qScopeGuard([&] { ::chmod(QFile::encodeName(dir.path()).constData(), 0700); });
        const int status = SaveInChild(name.toStdString(), ColorFile::Format(1, 255), BecomeNobody);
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
            QVERIFY(QFile::setPermissions(name, QFileDevice::Permissions(0x6666)));
            QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x5555)));
        }
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner);
        });
        const int status = SaveInChild(name.toStdString(), ColorFile::Format(1, 255), [inPlace] {
            const struct rlimit none {
                0, 0
            };
            return ::signal(SIGXFSZ, SIG_DFL) != SIG_ERR && (!inPlace || BecomeNobody())
                   && ::setrlimit(RLIMIT_FSIZE, &none) == 0;
        });
        QCOMPARE(ChildOutcome(status), QStringLiteral("too large"));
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
        const std::string first = ColorFile::Format(0, 255);
        const std::string second = ColorFile::Format(1, 0x00123456);
        for (int round = 0; round < 40; ++round) {
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                for (;;) {
                    ColorFile::WriteWhole(name.toStdString(), first);
                    ColorFile::WriteWhole(name.toStdString(), second);
                }
            }
            ::usleep(static_cast<useconds_t>(QRandomGenerator::global()->bounded(300, 4000)));
            ::kill(child, SIGKILL);
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            const QByteArray bytes = FileBytes(name);
            QVERIFY2(bytes == "(no file)" || bytes == QByteArray::fromStdString(first)
                         || bytes == QByteArray::fromStdString(second),
                     bytes.constData());
        }
        QCOMPARE(Outcome(ColorFile::WriteWhole(name.toStdString(), first)),
                 QStringLiteral("saved"));
        QCOMPARE(FileBytes(name), QByteArray::fromStdString(first));
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"FTovan.clr"});
    }

    // What a killed save of an ended process left is removed at the next
    // save; anything else is kept, a running instance's file above all.
    void stale_temporary_files_are_removed()
    {
        QTemporaryDir dir;
        const QString ended = QString::number(EndedProcess());
        const QString running = QString::number(::getpid());
        const QStringList stale{"FTovan.clr.tmp" + ended + "-0", "FTovan.clr.tmp" + ended + "-17"};
        const QStringList kept{"FTovan.clr.tmp" + running + "-0",
                               "Other.clr.tmp" + ended + "-0",
                               "FTovan.clr.tmp" + ended + "-x",
                               "FTovan.clr.tmp" + ended,
                               "FTovan.clr.tmp" + ended + "-0.bak",
                               "FTovan.clr.tmpnotes",
                               "FTovan.clr"};
        for (const QString &file : stale + kept)
            QVERIFY(WriteFile(dir.filePath(file), " 0 \r\n 255 \r\n"));
        QVERIFY(QDir(dir.path()).mkdir("FTovan.clr.tmp" + ended + "-1"));
        QCOMPARE(Outcome(ColorFile::WriteWhole(dir.filePath("FTovan.clr").toStdString(),
                                               ColorFile::Format(1, 255))),
                 QStringLiteral("saved"));
        QStringList expected = kept + QStringList{"FTovan.clr.tmp" + ended + "-1"};
        expected.sort();
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                           QDir::Name),
            expected);
    }
#endif
};

QTEST_APPLESS_MAIN(tst_ColorFile)
#include "tst_colorfile.moc"
