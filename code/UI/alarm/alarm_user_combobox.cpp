/*
 * Refills the combo from the service each time its pop-up opens. It lists users whose userLevel is
 * greater than the logged-in user's, plus that user. If either query fails, the error text is
 * shown and the pop-up stays closed.
 */
#include "alarm_user_combobox.h"
#include "CServiceManager.h"
#include "pop_info.h"
#include "txt_errcode.h"

UserComboBox::UserComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

bool UserComboBox::Reload()
{
    clear();
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CUserBean> users;
    int code = svc->UserQueryElement(users);
    CUserBean me;
    if (code == 0)
        code = svc->SessionQueryUserInfo(me);
    if (code != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(code)));
        return false;
    }
    for (const CUserBean& u : users) {
        if (u.userLevel > me.userLevel || u.userName == me.userName)
            addItem(QString::fromStdString(u.userName));
    }
    if (count() > 0)
        setCurrentIndex(0);
    return true;
}

void UserComboBox::showPopup()
{
    if (Reload())
        QComboBox::showPopup();
}
