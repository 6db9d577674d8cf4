// Build-time settings that Vite inlines; see config.ts.
interface ImportMetaEnv {
  readonly VITE_SERVICE_URL?: string;
  readonly VITE_OIDC_ISSUER?: string;
}
