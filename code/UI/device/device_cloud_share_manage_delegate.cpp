/*
 * Adds nothing to CloudManageDelegate; it only passes the parent on.
 */
#include "device_cloud_share_manage_delegate.h"

CloudShareManageDelegate::CloudShareManageDelegate(QObject* parent) : CloudManageDelegate(parent)
{
}
