#!/usr/bin/perl
# Stamps a poll buffer as a user might do it by hand, for the CPU comparison of the
# tearline benchmark: every mail whose recipient has no "@" gets " KVN 1.52 Pro" in its
# MAILER line, a random tearline from the tearline file in place of the last body line
# that begins with "---", and its LEN header, last in the header, set to the new length.
# Other mails are copied as they are.
#
#   perl stamp.pl PUFFER KELVAN.TEA
#
# The whole buffer is read at once; the result replaces it through PUFFER.new.
use strict;
use warnings;

my ($buffer, $tearline_file) = @ARGV;
die "Aufruf: $0 PUFFER KELVAN.TEA\n" unless defined $tearline_file;
my $token = 'KVN 1.52 Pro';

open my $tea, '<:raw', $tearline_file or die "$tearline_file: $!\n";
my %seen;
my @tearlines = map { substr("--- $_", 0, 50) } sort grep { !$seen{$_}++ } map { s/\r?\n\z//r } <$tea>;
close $tea;
@tearlines = ("--- Signed by Kelvane 1.52 Pro") unless @tearlines;

open my $in, '<:raw', $buffer or die "$buffer: $!\n";
my $data = do { local $/; <$in> };
close $in;

my $out = '';
my $pos = 0;
my ($stamped, $total) = (0, 0);
while ($pos < length $data) {
  # Empty lines between mails are dropped.
  if (substr($data, $pos, 2) eq "\r\n") { $pos += 2; next; }
  my $end = index($data, "\r\n\r\n", $pos);
  die "Mail ohne Leerzeile nach dem Kopf\n" if $end < 0;
  my @header = split /\r\n/, substr($data, $pos, $end - $pos);
  die "Zeile ohne EMP:\n" unless $header[0] =~ /^EMP:/;
  my ($len) = map { /^LEN:\s*(\d+)\s*$/ ? $1 : () } @header;
  die "Mail ohne LEN\n" unless defined $len;
  my $body_at = $end + 4;
  my $body = substr($data, $body_at, $len);
  $total++;
  if ($header[0] =~ /@/) {
    $out .= substr($data, $pos, $body_at + $len - $pos);
  } else {
    $stamped++;
    my @kept;
    for my $line (@header) {
      next if $line =~ /^LEN:/;
      $line .= " $token" if $line =~ /^MAILER:/ && index($line, $token) < 0;
      push @kept, $line;
    }
    my $at = rindex($body, "\n---");
    $at = $at >= 0 ? $at + 1 : $body =~ /^---/ ? 0 : -1;
    if ($at >= 0) {
      my $stop = index($body, "\r", $at);
      $stop = length $body if $stop < 0;
      substr($body, $at, $stop - $at) = $tearlines[int rand @tearlines];
    }
    $out .= join("\r\n", @kept) . "\r\nLEN: " . length($body) . "\r\n\r\n" . $body;
  }
  $pos = $body_at + $len;
}

open my $new, '>:raw', "$buffer.new" or die "$buffer.new: $!\n";
print $new $out or die "$buffer.new: $!\n";
close $new or die "$buffer.new: $!\n";
rename "$buffer.new", $buffer or die "$buffer: $!\n";
print "Mails bearbeitet: $stamped/$total\n";
