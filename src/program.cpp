/*
 * Builds the program's parts in their declared order, then ties the message box to the finished
 * main window.
 */
#include "program.h"

#include "startfolder.h"

namespace Tovan {

Program::Program(const QStringList &arguments)
    : inStartFolder(EnterStartFolder(arguments, messageBox)), colors(colorChooser, messageBox),
      window(messageBox, programStarter, colors)
{
    messageBox.setParent(&window);
}

void Program::show()
{
    window.show();
}

} // namespace Tovan
