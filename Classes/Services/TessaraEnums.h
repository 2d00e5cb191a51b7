#pragma once

// Values handed to and received from the services SDK as plain integers.
enum TESSARA_BANNER_ALIGN : int { TESSARA_BANNER_ALIGN_TOP = 0, TESSARA_BANNER_ALIGN_BOTTOM = 1 };

enum TESSARA_FACEBOOK_HTTPMETHOD : int { TESSARA_FACEBOOK_HTTPMETHOD_GET = 0, TESSARA_FACEBOOK_HTTPMETHOD_POST = 1 };

// Passed through unchanged; their meaning belongs to the Android side.
typedef int TESSARA_BANNER_SIZE;
typedef int TESSARA_PRODUCT_TYPE;
typedef int TESSARA_DOWNLOAD_ENTRY_STATUS;
typedef int TESSARA_EXCEPTION_TYPE;

// The one exception type the game itself gives meaning to: a product or package query failed.
constexpr TESSARA_EXCEPTION_TYPE TESSARA_EXCEPTION_TYPE_QUERY_FAILED = 1;
