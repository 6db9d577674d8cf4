import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { howToCardSize, HowToVideoOverlay as HowToVideoModal } from './HowToVideoOverlay';

const openExternalUrl = vi.fn<(address: string) => Promise<void>>(() => Promise.resolve());
let targetLanguage: string | undefined = 'es';

vi.mock('@/services/links', () => ({ openExternalUrl: (address: string) => openExternalUrl(address) }));
vi.mock('@/api/account', () => ({ usePreferences: () => ({ data: { targetLanguage } }) }));

afterEach(() => {
  cleanup();
  openExternalUrl.mockClear();
});

describe('HowToVideoModal', () => {
  it('opens the desktop video of the target language in the browser when the page cannot play it', () => {
    // jsdom plays no video at all, which is the case the fallback exists for.
    const onClose = vi.fn();
    render(<HowToVideoModal visible onClose={onClose} />);
    expect(openExternalUrl).toHaveBeenCalledWith(expect.stringMatching(/\/how-to-desktop-es\.mp4$/));
    expect(onClose).toHaveBeenCalledOnce();
  });

  it('does nothing while hidden and falls back to the English video for other languages', () => {
    targetLanguage = 'de';
    const onClose = vi.fn();
    const { rerender } = render(<HowToVideoModal visible={false} onClose={onClose} />);
    expect(openExternalUrl).not.toHaveBeenCalled();
    rerender(<HowToVideoModal visible onClose={onClose} />);
    expect(openExternalUrl).toHaveBeenCalledWith(expect.stringMatching(/\/how-to-desktop-en\.mp4$/));
  });

  it.each([
    [1280, 832, 900, 546.25],
    [600, 500, 560, 355],
    [800, 400, 760, 280],
  ])('sizes its card for a %sx%s window', (width, height, cardWidth, cardHeight) => {
    expect(howToCardSize(width, height)).toEqual({ width: cardWidth, height: cardHeight });
  });
});
