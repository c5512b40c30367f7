#include "shell/FileTypes.h"
#include "shell/KyvDecrypt.h"

int main(int argc, char **argv)
{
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
