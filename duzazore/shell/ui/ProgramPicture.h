#pragma once
// The payroll program's pictures: "<id>.png" files in its resources.
#include <QPixmap>

#include <string>

std::string ProgramPictureFolder();
// Null when the program has no picture of that number.
QPixmap ProgramPicture(int id);
