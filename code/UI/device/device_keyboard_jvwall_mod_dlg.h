#pragma once
// "Edit Item" of a keyboard wall entry: its keyboard number; the wall is fixed.
#include "dialog_ex.h"
#include "svc_rec_keyboard.h"
#include <QList>

class CustomEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class KeyboardJVWallModDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit KeyboardJVWallModDlg(QWidget* parent = nullptr);

    // Fills the dialog from the entry; numbers holds every wall entry's number, its own too.
    void SetWallInfo(const CNetKBJVWallInfo& info, const QList<int>& numbers);

signals:
    // The record lives only during the emission: receivers copy it.
    void sendCurrentWallInfo(CNetKBJVWallInfo& info);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    QLabel* label = nullptr;
    CustomEdit* keyboardCode = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* JVWallName = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    QList<int> m_listNumbers;
    WALL_ID m_llWallId = -1;
};
