package testdouble;

import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * What a test double of the Android side was asked, and what it answers. Each call is recorded
 * as "method(arg|arg)"; an answer scripted for a method is returned by it, and a call back
 * scripted for a method is made (on the calling thread) once the call is recorded.
 */
public final class CallLog {
    private final List<String> calls = new ArrayList<>();
    private final Map<String, String> answers = new HashMap<>();
    private final Map<String, String[]> callBacks = new HashMap<>();
    private final Class<?> callBackClass;

    public CallLog(Class<?> callBackClass) {
        this.callBackClass = callBackClass;
    }

    public synchronized void record(String method, Object... arguments) {
        StringBuilder call = new StringBuilder(method).append('(');
        for (int i = 0; i < arguments.length; i++) {
            if (i > 0) call.append('|');
            call.append(arguments[i]);
        }
        calls.add(call.append(')').toString());
        String[] callBack = callBacks.get(method);
        if (callBack != null) callBack(callBack[0], callBack[1]);
    }

    /** The calls since the last take, one a line. */
    public synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public synchronized void reset() {
        calls.clear();
        answers.clear();
        callBacks.clear();
    }

    public synchronized void answer(String method, String value) {
        answers.put(method, value);
    }

    public synchronized void callBackOn(String method, String nativeMethod, String text) {
        callBacks.put(method, new String[] {nativeMethod, text});
    }

    public synchronized String text(String method) {
        return answers.get(method);
    }

    public synchronized boolean flag(String method) {
        return Boolean.parseBoolean(answers.get(method));
    }

    public synchronized int number(String method) {
        String value = answers.get(method);
        return value == null ? 0 : Integer.parseInt(value);
    }

    /** Calls the game's native method `nativeMethod` of the call-back class with `text`, or with
     *  no argument when that method takes none. */
    public void callBack(String nativeMethod, String text) {
        try {
            for (Method method : callBackClass.getMethods()) {
                if (!method.getName().equals(nativeMethod)) continue;
                if (method.getParameterCount() == 0) {
                    method.invoke(null);
                } else {
                    method.invoke(null, text);
                }
                return;
            }
            throw new IllegalArgumentException("no native method " + nativeMethod);
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException(e);
        }
    }

    /** The same from a thread of its own, waited for. */
    public void callBackFromOtherThread(String nativeMethod, String text) throws InterruptedException {
        Thread thread = new Thread(() -> callBack(nativeMethod, text), "callback-thread");
        thread.start();
        thread.join();
    }
}
