// Loaded into KWin by Penmark over D-Bus: tells Penmark which application's window has the focus, by its
// desktop-file name (else its window class). Window titles are never read.

// A window property as text. Plasma 6 gives strings; Plasma 5.27 gives desktopFileName and resourceClass as
// byte arrays, which its script engine hands over as an ArrayBuffer: one that is never false, even empty.
function penmarkText(value) {
    if (value === undefined || value === null) {
        return "";
    }
    if (Object.prototype.toString.call(value) === "[object ArrayBuffer]") {
        var bytes = new Uint8Array(value);
        var text = "";
        for (var i = 0; i < bytes.length; ++i) {
            text += String.fromCharCode(bytes[i]);
        }
        return text;
    }
    return String(value);
}

function penmarkReport(window) {
    var id = "";
    if (window) {
        id = penmarkText(window.desktopFileName) || penmarkText(window.resourceClass);
    }
    callDBus("org.penmark.Penmark", "/org/penmark/Penmark/Focus", "org.penmark.Penmark.Focus",
             "ReportActiveApplication", id);
}

if (workspace.windowActivated !== undefined) {
    workspace.windowActivated.connect(penmarkReport);
    penmarkReport(workspace.activeWindow);
} else {
    workspace.clientActivated.connect(penmarkReport);
    penmarkReport(workspace.activeClient);
}
