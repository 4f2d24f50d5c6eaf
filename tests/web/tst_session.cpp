/*
 * Checks, byte for byte, the JSON that Json builds and that Session returns. Json is a chain of
 * calls whose text() gives the result. Session keeps its state between calls, so later
 * expectations in a test rest on the earlier calls and their order.
 */
#include "web/json.h"
#include "web/session.h"

#include <QTest>

using namespace Tovan::Web;

// The JSON texts that web/core.js parses, as the session writes them.
class tst_Session : public QObject {
    Q_OBJECT

private slots:
    void texts_are_escaped_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("plain") << QByteArray("C5,2") << QByteArray("\"C5,2\"");
        QTest::newRow("quote and backslash")
            << QByteArray("a\"b\\c") << QByteArray("\"a\\\"b\\\\c\"");
        QTest::newRow("line breaks and a tab")
            << QByteArray("a\rb\nc\td") << QByteArray("\"a\\rb\\nc\\td\"");
        QTest::newRow("other control characters")
            << QByteArray("\x01\x1f", 2) << QByteArray("\"\\u0001\\u001f\"");
        QTest::newRow("UTF-8 as it is")
            << QByteArray("Càlcul (a+b)⁴ → a²b²") << QByteArray("\"Càlcul (a+b)⁴ → a²b²\"");
    }

    void texts_are_escaped()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, json);
        QCOMPARE(QByteArray::fromStdString(Json().value(text.toStdString()).text()), json);
    }

    void objects_and_arrays_nest()
    {
        // The caller never writes a comma: the writer puts one between members, but none after a
        // key or an opening bracket, also when an empty object comes between.
        Json json;
        json.beginObject()
            .key("a")
            .beginArray()
            .value(1)
            .value(true)
            .null()
            .endArray()
            .key("b")
            .beginObject()
            .endObject()
            .key("c")
            .strings({"x", "y"})
            .endObject();
        QCOMPARE(QByteArray::fromStdString(json.text()),
                 QByteArray("{\"a\":[1,true,null],\"b\":{},\"c\":[\"x\",\"y\"]}"));
    }

    void a_press_and_a_warning()
    {
        Session session;
        // The two literals join to " 10": the shown result begins with a space, the exact one does
        // not.
        QCOMPARE(QByteArray::fromStdString(session.press("C", {"5", "2", {}, false})),
                 QByteArray("{\"shown\":\" "
                            "10\",\"exact\":\"10\",\"ok\":true,\"cause\":\"None\",\"warning\":null,"
                            "\"rowListed\":false}"));
        // With m = 0 the press is refused: shown and exact keep the 10 of the press before, while
        // ok, cause and warning report the refusal.
        QCOMPARE(QByteArray::fromStdString(session.press("C", {"0", "2", {}, false})),
                 QByteArray("{\"shown\":\" "
                            "10\",\"exact\":\"10\",\"ok\":false,\"cause\":\"Operands\",\"warning\":"
                            "{\"title\":\"Cm,n\",\"message\":\"m i n han de ser enters positius\\r "
                            "i m>n\"},\"rowListed\":false}"));
        // An operation the session does not know gives a bare null instead of an object.
        QCOMPARE(QByteArray::fromStdString(session.press("X", {"5", "2", {}, false})),
                 QByteArray("null"));
    }

    // A question stops the editor before it changes anything; only the
    // answer goes on.
    void a_question_changes_nothing_until_it_is_answered()
    {
        Session session;
        session.enter("3");
        session.pick(0);
        QCOMPARE(QByteArray::fromStdString(session.edited("")),
                 QByteArray("{\"lines\":[\"3\"],\"editText\":\"\",\"editIndex\":0,\"change\":null,"
                            "\"question\":{\"kind\":\"RemovePart\",\"part\":\"3\"}}"));
        // Reading the state neither settles nor drops the pending question.
        QCOMPARE(QByteArray::fromStdString(session.parts()),
                 QByteArray("{\"lines\":[\"3\"],\"editText\":\"\",\"editIndex\":0,\"change\":null,"
                            "\"question\":{\"kind\":\"RemovePart\",\"part\":\"3\"}}"));
        // Only now does the line go: the list is empty, editIndex falls to -1 and the question is
        // cleared.
        QCOMPARE(QByteArray::fromStdString(session.answer(true)),
                 QByteArray("{\"lines\":[],\"editText\":\"\",\"editIndex\":-1,\"change\":{\"kind\":"
                            "\"Removed\",\"part\":\"3\"},\"question\":null}"));
    }
};

// No application object is created, as nothing here needs widgets or an event loop.
QTEST_APPLESS_MAIN(tst_Session)
#include "tst_session.moc"
