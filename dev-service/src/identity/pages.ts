// The provider's own pages: login, registration, end-session confirmation, signed out.
import { escapeHtml } from './html.ts';

const STYLE = `body{font-family:system-ui,sans-serif;max-width:22rem;margin:3rem auto;padding:0 1rem}
label{display:block;margin:.75rem 0 .25rem}input{width:100%;padding:.5rem;box-sizing:border-box}
button{margin-top:1rem;padding:.6rem 1rem;width:100%}.error{color:#b00020}.hint{color:#555;font-size:.9em}`;

/**
 * Once the form is sent, its button turns into a progress note: the answer can take seconds (a
 * password check, the redirects, the browser asking to open the app), and a page that shows no
 * change looks stuck.
 */
function progressOnSubmit(busyLabel: string, note: string): string {
  return `<p class="hint" role="status" id="progress"></p>
<script>document.forms[0].addEventListener('submit', function () {
  var button = document.forms[0].querySelector('button');
  button.disabled = true;
  button.textContent = ${JSON.stringify(busyLabel)};
  document.getElementById('progress').textContent = ${JSON.stringify(note)};
});</script>`;
}

const RETURN_NOTE = 'Your browser then hands you back to Quillo; it may ask "Open Quillo?" first.';

function page(title: string, body: string): string {
  return `<!doctype html><html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width,initial-scale=1"><title>${escapeHtml(title)}</title><style>${STYLE}</style></head><body>${body}</body></html>`;
}

export function loginPage(options: { action: string; email?: string; error?: string; registerUrl?: string; idpHint?: string }): string {
  const error = options.error ? `<p class="error" role="alert">${escapeHtml(options.error)}</p>` : '';
  const hint = options.idpHint ? `<p class="hint">Provider "${escapeHtml(options.idpHint)}" is not available here; sign in with email.</p>` : '';
  const register = options.registerUrl ? `<p><a href="${escapeHtml(options.registerUrl)}">Create an account</a></p>` : '';
  return page(
    'Sign in to Quillo',
    `<h1>Sign in to Quillo</h1>${hint}${error}
<form method="post" action="${escapeHtml(options.action)}">
<label for="email">Email</label><input id="email" name="email" type="email" autocomplete="username" value="${escapeHtml(options.email ?? '')}" required>
<label for="password">Password</label><input id="password" name="password" type="password" autocomplete="current-password" required>
<button type="submit">Sign in</button></form>${progressOnSubmit('Signing in…', `Signing in… ${RETURN_NOTE}`)}${register}`,
  );
}

export function registrationPage(options: { action: string; error?: string; values?: Record<string, string> }): string {
  const value = (name: string) => escapeHtml(options.values?.[name] ?? '');
  const error = options.error ? `<p class="error" role="alert">${escapeHtml(options.error)}</p>` : '';
  return page(
    'Create your Quillo account',
    `<h1>Create your Quillo account</h1>${error}
<form method="post" action="${escapeHtml(options.action)}">
<label for="givenName">First name</label><input id="givenName" name="givenName" value="${value('givenName')}">
<label for="familyName">Last name</label><input id="familyName" name="familyName" value="${value('familyName')}">
<label for="email">Email</label><input id="email" name="email" type="email" value="${value('email')}" required>
<label for="password">Password</label><input id="password" name="password" type="password" required>
<button type="submit">Create account</button></form>${progressOnSubmit('Creating your account…', 'Creating your account…')}`,
  );
}

/** Confirms the end of the session at once: the stand-in has no one to ask. */
export function endSessionPage(form: string): string {
  return page(
    'Signing out',
    `${form}<input type="hidden" form="op.logoutForm" name="logout" value="yes">
<p>Signing out…</p><script>document.forms[0].submit()</script>`,
  );
}

/** Closes itself when the client opened it in a pop-up. */
export function signedOutPage(): string {
  return page('Signed out', '<h1>You are signed out</h1><script>if (window.opener) window.close()</script>');
}
