export type TabIconKey = 'statistics' | 'wordbank' | 'home' | 'practices' | 'profile';

export interface TabEntry {
  route: string;
  path: string;
  titleKey: string;
  icon: TabIconKey;
  glyph: string;
}

/** Left to right on the phone bar, top to bottom on the rail. */
export const TABS: readonly TabEntry[] = [
  { route: 'statistics', path: '/statistics', titleKey: 'tabs.statistics', icon: 'statistics', glyph: 'chart-simple' },
  { route: 'vocabularys', path: '/vocabularys', titleKey: 'tabs.vocabulary', icon: 'wordbank', glyph: 'bookmark' },
  { route: 'index', path: '/', titleKey: 'tabs.home', icon: 'home', glyph: 'house' },
  { route: 'practices', path: '/practices', titleKey: 'tabs.practices', icon: 'practices', glyph: 'brain' },
  { route: 'profile', path: '/profile', titleKey: 'tabs.profile', icon: 'profile', glyph: 'user' },
];

export function glyphOf(icon: TabIconKey): string {
  return TABS.find((tab) => tab.icon === icon)?.glyph ?? 'house';
}

export function tabIndexOfPath(pathname: string): number {
  return TABS.findIndex((tab) => tab.path === pathname);
}

export function tabOfPath(pathname: string): TabEntry | undefined {
  return TABS.find((tab) => tab.path === pathname);
}
