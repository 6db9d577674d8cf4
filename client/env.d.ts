// Build-time settings that Vite inlines; see config.ts.
interface ImportMetaEnv {
  readonly VITE_SERVICE_URL?: string;
  readonly VITE_OIDC_ISSUER?: string;
}

// One loader per language and part ("en/first", "en/later"), made by vite.config.ts from locales/.
declare module 'virtual:message-tables' {
  const tableParts: Readonly<Record<string, () => Promise<{ default: Record<string, import('./i18n/resources').MessageTable> }>>>;
  export default tableParts;
}
