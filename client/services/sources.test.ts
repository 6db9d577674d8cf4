import { describe, expect, it } from 'vitest';
import { describeCaptureSource, describeSourceUrl, sourcePlatformName } from './sources';

describe('describeSourceUrl', () => {
  it.each([
    ['https://www.netflix.com/watch/1', 'www.netflix.com', 'netflix'],
    ['https://YOUTU.BE/abc', 'youtu.be', 'youtube'],
    ['https://www.youtube-nocookie.com/embed/x', 'www.youtube-nocookie.com', 'youtube'],
    ['https://m.youtube.com/watch', 'm.youtube.com', 'youtube'],
    ['https://www.disneyplus.com/', 'www.disneyplus.com', 'disney'],
    ['https://www.primevideo.com/', 'www.primevideo.com', 'prime'],
    ['https://play.max.com/', 'play.max.com', 'hbo'],
    ['https://www.hbomax.com/', 'www.hbomax.com', 'hbo'],
    ['https://tv.apple.com/show', 'tv.apple.com', 'appletv'],
    ['https://www.apple.com/tv', 'www.apple.com', 'other'],
    ['https://writer.substack.com/p/x', 'writer.substack.com', 'substack'],
    ['https://medium.com/@a/b', 'medium.com', 'medium'],
    ['https://www.bbc.co.uk/news', 'www.bbc.co.uk', 'bbc'],
    ['https://www.bbc.com/news', 'www.bbc.com', 'bbc'],
    ['https://fr.wikipedia.org/wiki/X', 'fr.wikipedia.org', 'wikipedia'],
    ['https://notyoutube.com/', 'notyoutube.com', 'other'],
    ['https://hbomax.com.evil.example/', 'hbomax.com.evil.example', 'other'],
    ['https://example.org/', 'example.org', 'other'],
  ])('%s → %s (%s)', (address, sourceHost, sourcePlatform) => {
    expect(describeSourceUrl(address)).toEqual({ sourceHost, sourcePlatform });
  });

  it.each([[''], [null], ['not a url'], ['mailto:x@example.com']])('%j gives null', (address) => {
    expect(describeSourceUrl(address)).toBeNull();
  });
});

describe('describeCaptureSource', () => {
  it.each([
    [{ sourcePlatform: 'youtube', sourceTitle: '  ' }, 'YouTube'],
    [{ sourcePlatform: 'youtube', sourceTitle: ' A talk ' }, 'YouTube · A talk'],
    [{ sourcePlatform: 'other', sourceHost: 'www.example.com' }, 'example.com'],
    [{ sourcePlatform: 'other', sourceTitle: 'Blog post', sourceHost: 'www.example.com' }, 'Blog post'],
    [{ sourcePlatform: 'unknown-key', sourceHost: 'www.www.example.com' }, 'www.example.com'],
    [{}, null],
  ])('%j gives %j', (source, expected) => {
    expect(describeCaptureSource(source)).toBe(expected);
  });
});

describe('sourcePlatformName', () => {
  it.each([
    ['bbc', 'en', 'BBC'],
    ['other', 'en', 'Other'],
    ['', 'en', 'Other'],
    ['spotify', 'en', 'Spotify'],
    ['istanbul', 'tr', 'İstanbul'],
  ])('%j in %s names "%s" in a list of sources', (platform, language, name) => {
    expect(sourcePlatformName(platform, 'Other', language)).toBe(name);
  });
});
