// The modal message boxes the windows show, behind an interface so that
// tests answer for them.
#pragma once

#include <QString>

class QWidget;

namespace Tovan::Ui {

class MessageBox {
public:
    virtual ~MessageBox() = default;
    // A warning icon and one OK button. A lone carriage return in the text
    // is a line break.
    virtual void warn(const QString &text, const QString &title) = 0;
    // Yes and No, no icon. True for Yes.
    virtual bool ask(const QString &text, const QString &title) = 0;
};

class QtMessageBox : public MessageBox {
public:
    // The boxes are modal over parent, which may be null.
    explicit QtMessageBox(QWidget *parent = nullptr);
    void setParent(QWidget *parent);

    void warn(const QString &text, const QString &title) override;
    bool ask(const QString &text, const QString &title) override;

private:
    QWidget *parent;
};

} // namespace Tovan::Ui
