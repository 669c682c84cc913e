#pragma once
// The LED strips of the shown scene: one row per strip with edit, delete and enable buttons.
#include <QWidget>
#include <list>
#include "svc_rec_wall.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;
class WallLedDelegate;

class WallCtrlLed : public QWidget
{
    Q_OBJECT
public:
    explicit WallCtrlLed(QWidget* parent = nullptr);
    ~WallCtrlLed() override;

    void SetLedList(const std::list<CVideoWallLEDBean>& leds);
    const std::list<CVideoWallLEDBean>& GetLedList() const { return m_lstLed; }
    QTableWidget* GetTable() const { return m_pTable; }

signals:
    void sig_AddLed();
    void sig_EditLed(COMMON_ID id);
    void sig_DelLed(COMMON_ID id);
    void sig_EnableLed(COMMON_ID id, bool enable);

private slots:
    void OnClickEdit();
    void OnClickDelete();
    void OnClickEnable();

private:
    void FillRow(int row, const CVideoWallLEDBean& led);
    // The strip behind the clicked row button; -1 when none.
    COMMON_ID SenderLedId() const;

    QFrame* m_pFrame = nullptr;
    QFrame* m_pHead = nullptr;
    QLabel* m_pLabel = nullptr;
    QPushButton* m_pAdd = nullptr;
    QTableWidget* m_pTable = nullptr;
    WallLedDelegate* m_pDelegate = nullptr;
    std::list<CVideoWallLEDBean> m_lstLed;
};
