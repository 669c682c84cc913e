/*
 * Declares the message box's static entry points with a private constructor, so boxes are made
 * only by GetInstance or inside ShowMessage; the busy flag, owner and screen width are the state
 * those paths share.
 */
#pragma once
// The client's modal question and notice box, one instance for the program.
#include "dialog_ex.h"
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

enum MSG_BOX_TYPE_E : int
{
    MSG_BOX_OK_CANCEL = 0,
    MSG_BOX_YES_NO = 1,
    MSG_BOX_OK = 2
};

class MyMessagBox : public DialogEx
{
    Q_OBJECT
public:
    // Asks through the UI seam; 1 (Accepted) for OK/Yes, 0 otherwise.
    static int ShowMessage(MSG_BOX_TYPE_E type, const QString& text);
    static MyMessagBox* GetInstance();
    static void DelInstance();

    void SetMainFrame(QWidget* owner, int screenWidth);
    void SetMessage(int type, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    explicit MyMessagBox(QWidget* parent = nullptr);

    static MyMessagBox* s_instance;
    static bool s_instanceBusy;

    QPushButton* m_icon = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPoint m_pressPos;
    // QPointer turns null once the owner is destroyed, and SetMessage then skips positioning.
    QPointer<QWidget> m_owner;
    int m_screenWidth = 0;
};
