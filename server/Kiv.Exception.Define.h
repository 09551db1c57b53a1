#pragma once

#include "Exception.h"

// The one exception a server-method proxy raises: "方法:<method> 异常类:<class>
// 异常信息:<message>" of whatever failed underneath.
KIV_DECLARE_EXCEPTION(EKivException, Exception)
