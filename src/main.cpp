#include "shell/FileTypes.h"
#include "shell/KyvDecrypt.h"
#include "shell/Logging.h"

int main(int argc, char **argv)
{
    // Before the application object: Qt logs the display and platform it was given while
    // it is made.
    Logging::escapeControlCharacters();
    FileTypes::Initialize();
    int status = 0;
    {
        KyvDecrypt app(argc, argv);
        status = app.run(QCoreApplication::arguments().mid(1));
    }
    // Once the windows and the hand-over socket are gone.
    KyvDecrypt::endBySignal();
    return status;
}
