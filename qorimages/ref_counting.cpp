// Reference-counted objects: the out-of-line destructor anchors the vtable.
#include "ref_counting.h"

namespace qor::images {

RefCountObject::~RefCountObject() = default;

}  // namespace qor::images
