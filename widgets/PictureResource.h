#pragma once

#include <QString>

class QLabel;
class QPixmap;

// The program's own pictures, compiled in as Qt resources under the names the windows ask
// for: "Login_JPG", "Password_JPG", "About_JPG", "Main_JPG", "Awoke_JPG".
class TPictureResource
{
public:
    TPictureResource();

    // Puts the picture aResName on aPic; raises EConvertError when the program holds no
    // picture of that name or it cannot be read (aPic then keeps what it held).
    void FillJpgRes(QPixmap& aPic, const QString& aResName) const;
    void FillJpgRes(QLabel* aPic, const QString& aResName) const;

    // Converts a bitmap file into a JPEG file of quality CompressRate (1 to 100). The bitmap
    // is read completely first, so both names may be the same file; on any failure the
    // destination is left as it was and the result is false.
    static bool Bmp2JPG(const QString& aBmpFileName, const QString& aJPGFileName,
                        int CompressRate);
};

// Makes the widgets library's compiled-in pictures and icons available (idempotent).
void initWidgetResources();
