/*
 * Checks that UserFolder derives the program's per-user folder from environment variables, by XDG
 * or by Windows rules, without touching the real environment. Rows of "NAME=value" strings go
 * through Fake, which turns them into a lookup function, and UserFolder is called with that
 * function. The result is either a path or nothing, and an empty expected folder stands for
 * nothing. A second test feeds names that are not valid Unicode, in narrow and in wide characters,
 * to see that they pass through unchanged.
 */
#include "core/userfolder.h"

#include <QTest>

#include <map>
#include <optional>
#include <string>

using namespace Tovan;

Q_DECLARE_METATYPE(FolderRules)

namespace {

// "NAME=value" pairs; a name without "=" is not set at all.
Environment Fake(const QStringList &variables)
{
    std::map<std::string, std::string> values;
    for (const QString &variable : variables) {
        const qsizetype equals = variable.indexOf(QLatin1Char('='));
        // "HOME=" gives an entry with an empty value, which is not the same as no entry; the rows
        // for empty and for unset variables depend on the difference.
        if (equals >= 0)
            values[variable.left(equals).toStdString()] = variable.mid(equals + 1).toStdString();
    }
    // The map is captured by copy because the returned function outlives this call.
    return [values](const std::string &name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    };
}

} // namespace

class tst_UserFolder : public QObject {
    Q_OBJECT

private slots:
    void folder_from_the_environment_data()
    {
        QTest::addColumn<FolderRules>("rules");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("folder"); // empty: none

        const FolderRules xdg = FolderRules::Xdg;
        QTest::newRow("XDG_CONFIG_HOME set")
            << xdg << QStringList{"XDG_CONFIG_HOME=/home/anna/cfg", "HOME=/home/anna"}
            << "/home/anna/cfg/tovan";
        QTest::newRow("XDG_CONFIG_HOME with a trailing slash")
            << xdg << QStringList{"XDG_CONFIG_HOME=/home/anna/cfg/"} << "/home/anna/cfg/tovan";
        QTest::newRow("XDG_CONFIG_HOME unset: HOME/.config")
            << xdg << QStringList{"HOME=/home/anna"} << "/home/anna/.config/tovan";
        QTest::newRow("XDG_CONFIG_HOME empty: HOME/.config")
            << xdg << QStringList{"XDG_CONFIG_HOME=", "HOME=/home/anna"}
            << "/home/anna/.config/tovan";
        QTest::newRow("XDG_CONFIG_HOME relative: ignored")
            << xdg << QStringList{"XDG_CONFIG_HOME=cfg", "HOME=/home/anna"}
            << "/home/anna/.config/tovan";
        // The root already ends in a slash, so none is added: "/.config/tovan", not
        // "//.config/tovan".
        QTest::newRow("HOME is the root") << xdg << QStringList{"HOME=/"} << "/.config/tovan";
        QTest::newRow("HOME with accents and blanks")
            << xdg << QStringList{"HOME=/home/Júlia Martí"} << "/home/Júlia Martí/.config/tovan";
        QTest::newRow("no HOME") << xdg << QStringList{} << "";
        QTest::newRow("HOME empty") << xdg << QStringList{"HOME="} << "";
        QTest::newRow("HOME relative") << xdg << QStringList{"HOME=anna"} << "";
        QTest::newRow("APPDATA is not for XDG")
            << xdg << QStringList{"APPDATA=C:\\Users\\anna"} << "";

        const FolderRules windows = FolderRules::Windows;
        QTest::newRow("APPDATA") << windows
                                 << QStringList{"APPDATA=C:\\Users\\anna\\AppData\\Roaming"}
                                 << "C:\\Users\\anna\\AppData\\Roaming\\Tovan";
        QTest::newRow("APPDATA with a trailing backslash")
            << windows << QStringList{"APPDATA=C:\\Users\\anna\\AppData\\Roaming\\"}
            << "C:\\Users\\anna\\AppData\\Roaming\\Tovan";
        // A share path counts as absolute though it has no drive letter.
        QTest::newRow("APPDATA on a network share")
            << windows << QStringList{"APPDATA=\\\\server\\profiles\\anna"}
            << "\\\\server\\profiles\\anna\\Tovan";
        // The value keeps its own slashes; the separator added before the last name is a
        // backslash.
        QTest::newRow("APPDATA with forward slashes")
            << windows << QStringList{"APPDATA=C:/Users/anna"} << "C:/Users/anna\\Tovan";
        QTest::newRow("APPDATA with accents")
            << windows << QStringList{"APPDATA=C:\\Users\\Júlia\\AppData\\Roaming"}
            << "C:\\Users\\Júlia\\AppData\\Roaming\\Tovan";
        QTest::newRow("no APPDATA: HOME is not for Windows")
            << windows << QStringList{"HOME=C:\\Users\\anna", "XDG_CONFIG_HOME=C:\\cfg"} << "";
        QTest::newRow("APPDATA empty") << windows << QStringList{"APPDATA="} << "";
        QTest::newRow("APPDATA relative") << windows << QStringList{"APPDATA=Roaming"} << "";
        // On Windows "C:" alone means the current folder of that drive, so it is as relative as
        // "Roaming" and gives no folder.
        QTest::newRow("APPDATA on a drive without a folder")
            << windows << QStringList{"APPDATA=C:"} << "";
    }

    void folder_from_the_environment()
    {
        QFETCH(FolderRules, rules);
        QFETCH(QStringList, environment);
        QFETCH(QString, folder);
        const std::optional<std::string> found = UserFolder(rules, Fake(environment));
        if (folder.isEmpty()) {
            QVERIFY2(!found, found ? found->c_str() : "");
        } else {
            // A failed check leaves the slot here, before *found would be read without a value.
            QVERIFY(found);
            QCOMPARE(QString::fromStdString(*found), folder);
        }
    }

    // The names come back as the system gave them, never decoded.
    void names_are_kept_as_the_system_gives_them()
    {
        // The byte E9 is é in Latin-1 but not valid UTF-8 on its own, so a decoding step on the
        // way would replace or drop it.
        const Environment latin1 = [](const std::string &name) -> std::optional<std::string> {
            if (name == "HOME")
                return "/home/Jos\xe9";
            return std::nullopt;
        };
        QCOMPARE(UserFolder(FolderRules::Xdg, latin1).value_or(""),
                 std::string("/home/Jos\xe9/.config/tovan"));
        // 0xD800 is half of a surrogate pair. Windows accepts such names, and a conversion to
        // UTF-8 and back could not be relied on to keep it.
        const BasicEnvironment<wchar_t> windows =
            [](const std::string &name) -> std::optional<std::wstring> {
            if (name == "APPDATA")
                return L"C:\\Users\\Jos\xD800";
            return std::nullopt;
        };
        QCOMPARE(UserFolder<wchar_t>(FolderRules::Windows, windows).value_or(L""),
                 std::wstring(L"C:\\Users\\Jos\xD800\\Tovan"));
    }
};

QTEST_APPLESS_MAIN(tst_UserFolder)
#include "tst_userfolder.moc"
