#include "Common/UserInfor.h"

#include "Common/ItemUtil.h"

#include "pf/Visual2D.h"

UserInfor::UserInfor()
{
    setCookObjectId.max_load_factor(1.0f);
    setBuffId.max_load_factor(1.0f);
}

// Carried items still listed are freed with the record instead of leaking.
UserInfor::~UserInfor()
{
    ItemUtil::ClearUserItems(*this);
}
