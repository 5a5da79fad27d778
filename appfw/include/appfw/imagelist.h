// Thin wrapper of a common-controls image list. Destroys the list it holds when
// destroyed (Detach to keep it).
#pragma once
#include <appfw/gdiobject.h>

class CDC;

class CImageList : public CObject {
    DECLARE_DYNAMIC(CImageList)
public:
    HIMAGELIST m_hImageList = nullptr;

    CImageList() {}
    ~CImageList() override;

    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const;

    // nFlags: ILC_ bits (ILC_COLOR24 | ILC_MASK, ...).
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // A list of cx-wide images cut from bitmap nBitmapID of the resource handle.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    int GetImageCount() const;
    // Adds the images of a strip; returns the first new index or -1.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    // Pixels of crMask become transparent.
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Add(HICON hIcon);
    BOOL Remove(int nImage);
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    int Replace(int nImage, HICON hIcon);
    HICON ExtractIcon(int nImage);
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    COLORREF SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const;
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;
};
