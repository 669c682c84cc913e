#pragma once
// Size editor of a wall: rows and columns within the decoder's limits, and the pixel sizes of a
// small-pixel-pitch LED wall.
#include "CServiceManager.h"
#include "dialog_ex.h"

class CustomCheck;
class CustomEdit;
class QPushButton;

class WallInfo : public DialogEx
{
    Q_OBJECT
public:
    WallInfo(const CVideoWallInfo& wall, const CPMRCapability& cap, QWidget* parent = nullptr);
    ~WallInfo() override;

    // Rows, columns, the LED flag and the four LED sizes into the record (a special size of 0
    // becomes the LED size).
    void GetWallInfo(CVideoWallInfo& wall) const;

public slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void OnLedCheckToggled(bool on);
    void OnRowChanged();
    void OnColChanged();

private:
    CustomEdit* m_pRow = nullptr;
    CustomEdit* m_pCol = nullptr;
    CustomCheck* m_pLed = nullptr;
    CustomEdit* m_pLedWidth = nullptr;
    CustomEdit* m_pLedHeight = nullptr;
    CustomEdit* m_pSpecWidth = nullptr;
    CustomEdit* m_pSpecHeight = nullptr;
    QPushButton* m_pStarLedWidth = nullptr;
    QPushButton* m_pStarLedHeight = nullptr;
    int m_nPixelWidth = 1920;
    int m_nPixelHeight = 1080;
};
