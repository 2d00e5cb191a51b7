package org.vantrel.desk;

import tessara.TessaraCallBack;

/**
 * Facebook on the desk: a login that always succeeds for a desk player with no friends yet,
 * graph calls answered as the network would (the request's cargo returned unchanged), dialogs
 * that complete and photo uploads that succeed. A call that needs permissions (a photo upload)
 * logs the player in first when she is not, as the SDK asks for them on the way.
 */
public final class DeskFacebook {
    private static boolean loggedIn;
    private static final long ANSWER_MILLIS = 200;

    private DeskFacebook() {}

    public static synchronized void login() {
        loggedIn = true;
        Desk.log("facebook login");
        Desk.later(ANSWER_MILLIS, TessaraCallBack::nativeOnFacebookLogin);
    }

    public static synchronized void logout() {
        loggedIn = false;
        Desk.later(ANSWER_MILLIS, TessaraCallBack::nativeOnFacebookLogout);
    }

    public static synchronized boolean isLoggedIn() {
        return loggedIn;
    }

    private static String response(String responseJson, String cargo) {
        String generic = Json.object().jsonText("cargo", cargo == null ? "{}" : cargo).toString();
        return Json.object().jsonText("response", responseJson).jsonText("super", generic).toString();
    }

    public static void executeApi(String graphPath, String permissions, String params, String cargo) {
        if (permissions != null && !permissions.isEmpty() && !"[]".equals(permissions)) {
            synchronized (DeskFacebook.class) {
                if (!loggedIn) login();
            }
        }
        String answer;
        if ("me/photos".equals(graphPath)) {
            answer = Json.object().text("id", "desk-photo-" + System.currentTimeMillis()).toString();
            Desk.log("photo uploaded");
        } else if ("/fql".equals(graphPath) && params != null && params.contains("uid=me()")) {
            String me = Json.object().text("anon", "100000000000001").text("name", "Desk Player").text("pic_square", "").toString();
            answer = "{\"data\":[" + me + "]}";
        } else {
            answer = "{\"data\":[]}";
        }
        String message = response(answer, cargo);
        Desk.later(ANSWER_MILLIS, () -> {
            if (isLoggedIn()) {
                TessaraCallBack.nativeOnFacebookApiResponse(message);
            } else {
                TessaraCallBack.nativeOnFacebookApiFail(Json.object().jsonText("cargo", cargo == null ? "{}" : cargo)
                        .jsonText("exception", Json.object().text("name", "not_logged_in").toString()).toString());
            }
        });
    }

    public static void showDialog(String dialog, String cargo) {
        String message = response("{\"completed\":true}", cargo);
        Desk.log("facebook dialog " + dialog);
        Desk.later(ANSWER_MILLIS, () -> TessaraCallBack.nativeOnFacebookDialogResponse(message));
    }
}
