// Build-time settings. Vite inlines `VITE_*` variables; the defaults point at the local
// stand-in service so a plain `vite build` talks to `npm --prefix dev-service start`.

function withoutTrailingSlash(value: string): string {
  return value.replace(/\/+$/, '');
}

function setting(value: string | undefined, fallback: string): string {
  const trimmed = value?.trim();
  return withoutTrailingSlash(trimmed ? trimmed : fallback);
}

/** Origin of the learning service; every service path begins with "/v1/". */
export const SERVICE_URL = setting(import.meta.env.VITE_SERVICE_URL, 'http://127.0.0.1:8787');

/** Issuer of the identity provider: its origin followed by the realm path. */
export const OIDC_ISSUER = setting(import.meta.env.VITE_OIDC_ISSUER, `${SERVICE_URL}/realms/quillo`);
