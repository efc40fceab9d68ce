// Tells Penmark which application has the focus: its desktop-file id, on this user's session bus, when the
// focus moves and when Penmark appears. Window titles are never read. The module form GNOME Shell 45 and
// later load.
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import Shell from 'gi://Shell';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

export default class PenmarkFocusReports extends Extension {
    enable() {
        this._tracker = Shell.WindowTracker.get_default();
        this._focusHandler = global.display.connect('notify::focus-window', () => this._report());
        this._nameWatch = Gio.bus_watch_name(Gio.BusType.SESSION, 'org.penmark.Penmark',
            Gio.BusNameWatcherFlags.NONE, () => this._report(), null);
    }

    disable() {
        if (this._focusHandler) {
            global.display.disconnect(this._focusHandler);
            this._focusHandler = null;
        }
        if (this._nameWatch) {
            Gio.bus_unwatch_name(this._nameWatch);
            this._nameWatch = 0;
        }
        this._tracker = null;
    }

    _report() {
        const window = global.display.focus_window;
        const app = window ? this._tracker.get_window_app(window) : null;
        // A window no desktop file claims is no application: nothing is in front then.
        const id = app && !app.is_window_backed() && app.get_id() ? app.get_id() : '';
        Gio.DBus.session.call('org.penmark.Penmark', '/org/penmark/Penmark/Focus', 'org.penmark.Penmark.Focus',
            'ReportActiveApplication', new GLib.Variant('(s)', [id]), null, Gio.DBusCallFlags.NO_AUTO_START, -1,
            null, null);
    }
}
