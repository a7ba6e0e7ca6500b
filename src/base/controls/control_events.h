#pragma once
// The plain notification of a control's event: the control that raised it.

#include <functional>

class QObject;

using TControlEvent = std::function<void(QObject* aSender)>;
