#pragma once

#include <QByteArray>

// The watch list of the end-to-end tests: the xterm that the tests type into (its Debian desktop file's id).
inline const QByteArray watchedTerminal = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>debian-xterm</key>
	<dict>
		<key>id</key>
		<string>debian-xterm</string>
		<key>name</key>
		<string>XTerm</string>
	</dict>
</dict>
</plist>
)";
