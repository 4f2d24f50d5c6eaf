#include "program.h"

Program::Program() : colors(colorChooser, messageBox), window(messageBox, programStarter, colors)
{
    messageBox.setParent(&window);
}

void Program::show()
{
    window.show();
}
