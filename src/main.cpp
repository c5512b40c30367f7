#include "shell/FileTypes.h"
#include "shell/KyvDecrypt.h"

int main(int argc, char **argv)
{
    FileTypes::Initialize();
    KyvDecrypt app(argc, argv);
    return app.run(QCoreApplication::arguments().mid(1));
}
