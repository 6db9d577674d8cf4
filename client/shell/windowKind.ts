import { detectWindowKind, type WindowKind } from '@/desktop';

let decided: WindowKind | null = null;

/** The page's window kind, decided on first use and kept for the page's life. */
export function pageWindowKind(): WindowKind {
  decided ??= detectWindowKind();
  return decided;
}
