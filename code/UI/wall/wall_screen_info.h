/*
 * Declares the Window Info dialog. The four edits and two buttons are public members. The size
 * limits are private copies fixed in the constructor, and sig_AreaChanged gives listeners the
 * rectangle typed so far.
 */
#pragma once
// "Window Info": position and size of a wall window typed in wall pixels.
#include <QRect>
#include "dialog_ex.h"

class CustomEdit;
class QPushButton;

class WallScreenInfo : public DialogEx
{
    Q_OBJECT
public:
    WallScreenInfo(int* minWidth, int* minHeight, int* maxWidth, int* maxHeight, QWidget* parent = nullptr);

    void SetArea(const QRect& area);
    void GetArea(QRect& area) const;

    CustomEdit* edit_X = nullptr;
    CustomEdit* edit_Y = nullptr;
    CustomEdit* edit_Width = nullptr;
    CustomEdit* edit_Height = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

signals:
    // Carries a non-const reference to a rectangle that belongs to the emitter.
    void sig_AreaChanged(QRect& oArea);

public slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void OnStartXEditFinished();
    void OnStartYEditFinished();
    void OnTextChanged();

private:
    // Copied from the constructor's pointers, 0 when a pointer is null, and never changed
    // afterwards.
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
    int m_nMaxWidth = 0;
    int m_nMaxHeight = 0;
};
