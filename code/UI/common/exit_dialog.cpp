/*
 * Builds a frameless dialog telling the user the program is already running. An icon button and a
 * word-wrapped message sit side by side above a centred, fixed-size OK button, which accepts the
 * dialog. OK is wired to its slot by object name before the widgets receive their final names.
 */
#include "exit_dialog.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ExitDialog::ExitDialog(QWidget* parent) : DialogEx(parent)
{
    resize(407, 180);

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setContentsMargins(9, 9, 9, 9);
    // A fixed 30-pixel spacer keeps the body below the top 30 pixels of the dialog.
    outer->addItem(new QSpacerItem(20, 30, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto* body = new QHBoxLayout();
    body->setObjectName(QStringLiteral("horizontalLayout_3"));
    body->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout();
    left->setObjectName(QStringLiteral("verticalLayout_2"));
    left->setContentsMargins(9, 0, 0, 0);
    auto* icon = new QPushButton(this);
    icon->setObjectName(QStringLiteral("icon"));
    left->addWidget(icon);
    left->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* right = new QVBoxLayout();
    right->setObjectName(QStringLiteral("verticalLayout"));
    right->setContentsMargins(17, 10, 0, 0);
    auto* label = new QLabel(tr("The program has been running!"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    right->addWidget(label);
    right->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    body->addLayout(left);
    body->addLayout(right);
    outer->addLayout(body);

    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(5);
    buttons->setContentsMargins(0, 0, 8, 0);
    // Expanding spacers on both sides keep OK centred whatever the dialog width.
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setFixedSize(70, 25);
    buttons->addWidget(ok);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(buttons);

    // Matches on_btnOK_clicked to the button while it is still named btnOK. The connection
    // survives the renaming below, so this call has to come before it.
    QMetaObject::connectSlotsByName(this);

    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // These names replace the ones used while building and wiring the dialog.
    icon->setObjectName(QStringLiteral("PopIcon"));
    label->setObjectName(QStringLiteral("Poplabel"));
    ok->setObjectName(QStringLiteral("btnOk"));
}

void ExitDialog::on_btnOK_clicked()
{
    accept();
}
