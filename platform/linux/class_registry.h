// The stand-in's class registry. Built-in classes (the decoder objects) are
// registered when the library loads; CoRegisterClassObject adds class objects
// at run time, which take precedence over built-in ones of the same class id
// until they are revoked, as on Windows.
#pragma once

#include "platform/com/com_base.h"

namespace standin {

using CreateFunction = HRESULT (*)(REFIID iid, void** object);

// Called from static initialisers of the library's own decoder objects.
void RegisterBuiltinClass(const CLSID& classId, CreateFunction create);

}  // namespace standin
