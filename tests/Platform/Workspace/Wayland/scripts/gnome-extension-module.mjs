// Loads the GNOME Shell 45+ extension as the Shell does, an ES module importing gi:// and resource://
// modules, against stand-ins of those, then focuses windows and prints what it reports, one id a line.
// Usage: node --experimental-vm-modules gnome-extension-module.mjs EXTENSION.js
import {readFileSync} from 'node:fs';
import vm from 'node:vm';

const reports = [];
let focusHandler = null;
let focused = null;
const display = {
    get focus_window() { return focused; },
    connect: (signal, handler) => { focusHandler = handler; return 7; },
    disconnect: id => { if (id === 7) focusHandler = null; },
};
const stand_ins = {
    'gi://Gio': {
        BusType: {SESSION: 2}, BusNameWatcherFlags: {NONE: 0}, DBusCallFlags: {NO_AUTO_START: 1},
        bus_watch_name: (type, name, flags, appeared) => { appeared(); return 3; },
        bus_unwatch_name: () => {},
        DBus: {session: {call: (service, path, iface, method, variant) => reports.push(`${method} ${variant.value[0]}`)}},
    },
    'gi://GLib': {Variant: class { constructor(type, value) { this.value = value; } }},
    'gi://Shell': {WindowTracker: {get_default: () => ({get_window_app: window => window.app})}},
    'resource:///org/gnome/shell/extensions/extension.js': {Extension: class { constructor(metadata) { this.metadata = metadata; } }},
};
const context = vm.createContext({global: {display}});
const app = (id, windowBacked) => ({get_id: () => id, is_window_backed: () => windowBacked});

const module = new vm.SourceTextModule(readFileSync(process.argv[2], 'utf8'), {context});
await module.link(async specifier => {
    const found = stand_ins[specifier];
    if (!found) throw new Error(`the extension imports ${specifier}, which no Shell offers`);
    // The introspected libraries are default exports; the Shell's own modules export by name.
    const exports = specifier.startsWith('gi://') ? {default: found} : found;
    return new vm.SyntheticModule(Object.keys(exports), function () {
        for (const [name, value] of Object.entries(exports)) this.setExport(name, value);
    }, {context});
});
await module.evaluate();
const extension = new module.namespace.default({uuid: 'penmark-focus@penmark.org'});
extension.enable();
for (const window of [{app: app('org.gnome.TextEditor.desktop', false)}, {app: app('window:12', true)}, null]) {
    focused = window;
    focusHandler();
}
extension.disable();
console.log(reports.join('\n') + (focusHandler ? '\nstill connected' : ''));
