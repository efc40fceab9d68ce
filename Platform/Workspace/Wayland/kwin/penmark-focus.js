// Loaded into KWin by Penmark over D-Bus: tells Penmark which application's window has the focus, by its
// desktop-file name (else its window class). Window titles are never read.
function penmarkReport(window) {
    var id = "";
    if (window) {
        id = String(window.desktopFileName || window.resourceClass || "");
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
