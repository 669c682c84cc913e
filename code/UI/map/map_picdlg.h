#pragma once
// "Picture Management": adds map pictures and deletes several at once.
#include "dialog_ex.h"

class CustomIconBtn;
class MapPicManage;
class QPushButton;

class MapPicDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit MapPicDlg(QWidget* parent = nullptr);

    MapPicManage* PicList() const { return m_picList; }

private slots:
    void on_btnDel_clicked();
    void on_okBtn_clicked();

private:
    CustomIconBtn* m_btnDel = nullptr;
    MapPicManage* m_picList = nullptr;
    QPushButton* m_okBtn = nullptr;
};
