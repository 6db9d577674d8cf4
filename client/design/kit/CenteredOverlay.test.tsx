import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { CenteredOverlay } from './CenteredOverlay';

// jsdom has no Web Animations: a stand-in records each animation and lets the test finish it.
interface FakeAnimation {
  target: Element;
  keyframes: Keyframe[];
  options: KeyframeAnimationOptions;
  finish: () => Promise<void>;
  settled: boolean;
  handle: Animation;
}

let animations: FakeAnimation[] = [];

beforeEach(() => {
  animations = [];
  Element.prototype.animate = function animate(keyframes, options) {
    let settle: (finished: boolean) => void = () => undefined;
    const finished = new Promise<void>((resolve, reject) => {
      settle = (done) => {
        record.settled = true;
        if (done) resolve();
        else reject(new DOMException('cancelled', 'AbortError'));
      };
    });
    const handle = { finished, cancel: () => settle(false) } as unknown as Animation;
    const record: FakeAnimation = {
      target: this,
      keyframes: keyframes as Keyframe[],
      options: options as KeyframeAnimationOptions,
      settled: false,
      handle,
      finish: async () => {
        settle(true);
        await finished;
      },
    };
    animations.push(record);
    return handle;
  };
  Element.prototype.getAnimations = function getAnimations() {
    return animations.filter((animation) => animation.target === this && !animation.settled).map((animation) => animation.handle);
  };
});

afterEach(() => {
  cleanup();
  delete (Element.prototype as Partial<Element>).animate;
  delete (Element.prototype as Partial<Element>).getAnimations;
});

function overlay(visible: boolean) {
  return (
    <CenteredOverlay visible={visible} onClose={() => undefined} testId="ground" zIndex={10} dimColor="black">
      <p>panel</p>
    </CenteredOverlay>
  );
}

describe('CenteredOverlay', () => {
  it('fades in from transparent, and stays through its fade-out before it goes', async () => {
    const { rerender } = render(overlay(false));
    expect(screen.queryByTestId('ground')).toBeNull();

    rerender(overlay(true));
    expect(screen.getByText('panel')).toBeTruthy();
    expect(animations.map((animation) => animation.keyframes)).toEqual([[{ opacity: '0' }, { opacity: 1 }]]);
    expect(animations[0]?.options).toMatchObject({ duration: 300, easing: 'cubic-bezier(0.25, 0.1, 0.35, 1)' });

    rerender(overlay(false));
    const fadeOut = animations[1];
    expect(fadeOut?.keyframes.at(-1)).toEqual({ opacity: 0 });
    expect(fadeOut?.options.fill).toBe('forwards');
    expect(screen.getByText('panel')).toBeTruthy();

    await act(() => fadeOut?.finish());
    expect(screen.queryByTestId('ground')).toBeNull();
  });

  it('turns back from where it is when reopened during its fade-out, and that fade no longer removes it', async () => {
    const { rerender } = render(overlay(true));
    rerender(overlay(false));
    const fadeOut = animations[1];
    // Part way out, as the fade would have left it.
    screen.getByTestId('ground').style.opacity = '0.4';
    rerender(overlay(true));
    expect(animations[2]?.keyframes).toEqual([{ opacity: '0.4' }, { opacity: 1 }]);

    await act(async () => {
      await fadeOut?.finish().catch(() => undefined);
    });
    expect(screen.getByTestId('ground')).toBeTruthy();

    // Closed again, it fades out once more rather than vanishing.
    rerender(overlay(false));
    expect(screen.getByTestId('ground')).toBeTruthy();
    await act(() => animations.at(-1)?.finish());
    expect(screen.queryByTestId('ground')).toBeNull();
  });
});
