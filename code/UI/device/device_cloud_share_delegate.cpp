/*
 * Builds the shared-device table delegate on the common cloud delegate, passing the view and 8,
 * the last of the nine sized columns.
 */
#include "device_cloud_share_delegate.h"

DecodeCloudShareDelegate::DecodeCloudShareDelegate(DecodeManagerViewEx* view) : DecodeCloudDelegate(view, 8)
{
}
