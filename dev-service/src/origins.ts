// Origins whose pages may call the stand-in: the desktop host's scheme and the dev/preview servers.

const FIXED_ORIGINS = new Set(['quillo-app://localhost', 'http://127.0.0.1:5173', 'http://127.0.0.1:4173']);
const LOCALHOST_ANY_PORT = /^http:\/\/localhost(:\d{1,5})?$/;

export function isAllowedOrigin(origin: string | undefined): boolean {
  if (!origin) return false;
  return FIXED_ORIGINS.has(origin) || LOCALHOST_ANY_PORT.test(origin);
}

/** The redirect URIs of the public client: the app's scheme and the browser origins' "/callback". */
export const CLIENT_REDIRECT_URIS = [
  'quillo://callback',
  'http://127.0.0.1:5173/callback',
  'http://127.0.0.1:4173/callback',
  'http://localhost:5173/callback',
];
