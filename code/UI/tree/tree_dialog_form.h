#pragma once
// Form shared by the two favourites dialogs: a framed body under the title bar and a row
// with "OK" and "Cancel".
#include <QCoreApplication>

class QDialog;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

struct TreeDialogForm
{
    Q_DECLARE_TR_FUNCTIONS(TreeDialogForm)

public:
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* frame_1 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;   // holds the dialog's panel
    QFrame* frame_2 = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void setupUi(QDialog* dialog);
};
