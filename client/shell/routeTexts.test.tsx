import { beforeAll, describe, expect, it } from 'vitest';
import { i18n, init, LATER_NAMESPACES, writePinnedLanguage } from '@/i18n';
import { APP_ROUTES } from './appRoutes';
import { preloadRoute } from './routePreload';

// The first screens start with the first message tables only; a screen showing the rest
// (profile, practices, ...) must bring them in the shown language before it is drawn.
describe('texts brought by route code', () => {
  beforeAll(async () => {
    writePinnedLanguage('de');
    await init();
    expect(APP_ROUTES.length).toBeGreaterThan(0);
  });

  it('starts without the tables no first screen shows', () => {
    expect(i18n.language).toBe('de');
    expect(i18n.hasResourceBundle('de', 'common')).toBe(true);
    expect(i18n.hasResourceBundle('de', 'dashboard')).toBe(true);
    expect(i18n.hasResourceBundle('de', 'profile')).toBe(false);
  });

  it('brings them in the shown language and English with the code of a screen that shows them', async () => {
    await preloadRoute('/profile');
    for (const namespace of LATER_NAMESPACES) {
      expect(i18n.hasResourceBundle('de', namespace), namespace).toBe(true);
      expect(i18n.hasResourceBundle('en', namespace), namespace).toBe(true);
    }
    expect(i18n.t('card.profile', { ns: 'profile' })).not.toBe('card.profile');
  });
});
