// Runs the KWin focus script under node with the workspace objects of Plasma 5.27 and Plasma 6 and prints
// what it reports, one id a line, for each window activated: the C++ test compares the lines.
// Usage: node kwin-script-shapes.mjs SCRIPT
import {readFileSync} from 'node:fs';
import vm from 'node:vm';

const script = readFileSync(process.argv[2], 'utf8');
const bytes = text => new TextEncoder().encode(text).buffer;

function run(plasma6, windows) {
    const reports = [];
    const handlers = [];
    const signal = {connect: handler => handlers.push(handler)};
    const workspace = plasma6 ? {windowActivated: signal, activeWindow: windows[0]}
                              : {clientActivated: signal, activeClient: windows[0]};
    vm.runInNewContext(script, {
        workspace,
        callDBus: (service, path, iface, method, id) => reports.push(`${method} ${id}`),
    });
    for (const window of windows.slice(1)) {
        handlers.forEach(handler => handler(window));
    }
    return reports;
}

// The same three windows: a native application, an Xwayland xterm without a desktop-file hint, none.
const plasma5 = run(false, [
    {desktopFileName: bytes('org.kde.kate'), resourceClass: bytes('kate')},
    {desktopFileName: new ArrayBuffer(0), resourceClass: bytes('xterm')},
    null,
]);
const plasma6 = run(true, [
    {desktopFileName: 'org.kde.kate', resourceClass: 'kate'},
    {desktopFileName: '', resourceClass: 'xterm'},
    null,
]);
// Loaded again on a second start with nothing active (the desktop itself in front): it still reports at
// once, so that Penmark hears from it without waiting for a change of focus.
const nothingActive = [...run(false, [null]), ...run(true, [null])];
console.log(['plasma5', ...plasma5, 'plasma6', ...plasma6, 'nothing active', ...nothingActive].join('\n'));
