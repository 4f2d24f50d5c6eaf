// Qt's own texts (the standard buttons, the colour chooser, the text boxes'
// context menu) in Catalan, like the program's own captions, whatever the
// user's locale.
#pragma once

#include <QTranslator>

namespace Tovan::Ui {

class CatalanQtTexts {
public:
    // Loads Qt's Catalan catalogue and installs it in the application; build
    // it after the QApplication and before any window.
    CatalanQtTexts();
    ~CatalanQtTexts();
    CatalanQtTexts(const CatalanQtTexts &) = delete;
    CatalanQtTexts &operator=(const CatalanQtTexts &) = delete;

    bool loaded() const { return installed; }

private:
    QTranslator translator;
    bool installed = false;
};

} // namespace Tovan::Ui
