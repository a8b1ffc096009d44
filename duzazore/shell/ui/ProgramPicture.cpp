#include "duzazore/shell/ui/ProgramPicture.h"

#include "kestromui/CMyListCtrl.h"
#include "platform/SpecialFolders.h"

std::string ProgramPictureFolder()
{
    return platform::ProgramFolder() + "/resources/salaires/icons";
}

QPixmap ProgramPicture(int id)
{
    return CMyListCtrl::Picture(ProgramPictureFolder(), id);
}
