/*
 * Builds the favourites dialog form inside a given QDialog. An outer vertical layout holds a
 * padded body frame above a styled button bar. The body frame holds an inner frame, and that
 * frame's layout (verticalLayout_4) is left empty for the dialog to fill. A stretch pushes OK and
 * Cancel to the right of the bar. setupUi must run before any member pointer is used, since every
 * pointer starts out null.
 */
#include "tree_dialog_form.h"
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

void TreeDialogForm::setupUi(QDialog* dialog)
{
    dialog->resize(328, 380);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    // The 30-pixel top margin leaves room above the body, and zero spacing puts the body directly
    // against the button bar.
    verticalLayout->setContentsMargins(0, 30, 0, 0);
    frame_1 = new QFrame(dialog);
    frame_1->setObjectName(QStringLiteral("frame_1"));
    frame_1->setFrameShape(QFrame::StyledPanel);
    frame_1->setFrameShadow(QFrame::Raised);
    verticalLayout_2 = new QVBoxLayout(frame_1);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(6);
    verticalLayout_2->setContentsMargins(14, 14, 14, 14);
    frame = new QFrame(frame_1);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    verticalLayout_4 = new QVBoxLayout(frame);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(6);
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2->addWidget(frame);
    frame_2 = new QFrame(dialog);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    frame_2->setStyleSheet(QStringLiteral("QFrame#frame_2{background-color: #1e2329;border-top: 1px solid #2e353e;}"));
    frame_2->setFrameShape(QFrame::StyledPanel);
    frame_2->setFrameShadow(QFrame::Raised);
    verticalLayout_3 = new QVBoxLayout(frame_2);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(6);
    verticalLayout_3->setContentsMargins(10, 6, 10, 6);
    // Created without a parent; verticalLayout_3 takes it over when the layout is added below.
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    // The stretch comes before the buttons, so OK and Cancel sit against the right edge.
    horizontalLayout->addStretch(1);
    btnOK = new QPushButton(tr("OK"), frame_2);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(tr("Cancel"), frame_2);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    horizontalLayout->addWidget(btnOK);
    horizontalLayout->addWidget(btnCancel);
    verticalLayout_3->addLayout(horizontalLayout);
    // The two frames join the outer layout only at the end, with the body above the button bar.
    verticalLayout->addWidget(frame_1);
    verticalLayout->addWidget(frame_2);
}
