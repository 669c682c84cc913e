#pragma once
// One wall of the wall menu: its name, and with changes allowed a menu with "Edit" and "Delete".
#include <QWidget>
#include "svc_rec_wall.h"

class QAction;
class QFrame;
class QPushButton;

class WallAddWallBtn : public QWidget
{
    Q_OBJECT
public:
    WallAddWallBtn(const CVideoWallInfo& info, bool editable, QWidget* parent = nullptr);
    ~WallAddWallBtn() override;

    void SetEditActionVisible(bool visible);
    void AdjustSize();
    const CVideoWallInfo& GetWallInfo() const { return m_oWallInfo; }
    QPushButton* TextButton() const { return m_pText; }
    QPushButton* MenuButton() const { return m_pWall; }
    QAction* EditAction() const { return m_pEdit; }
    QAction* DeleteAction() const { return m_pDelete; }

    // The two sheets of an entry: the current wall's and every other one's.
    static QString CurrentStyle();
    static QString NormalStyle();

signals:
    void sig_EditWall(WALL_ID wallId);
    void sig_DelWall(WALL_ID wallId);
    void sig_SelWall(CVideoWallInfo info);

public slots:
    void onEditWall();
    void onDelWall();
    void OnEditWallInfo(CVideoWallInfo info);
    void on_btnText_clicked();

private:
    void ShowName();

    CVideoWallInfo m_oWallInfo;
    QFrame* m_pFrame = nullptr;
    QPushButton* m_pText = nullptr;
    QPushButton* m_pWall = nullptr;
    QAction* m_pEdit = nullptr;
    QAction* m_pDelete = nullptr;
};
